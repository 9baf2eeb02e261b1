/*
 * Prints the usual console report while keeping one CPU time per benchmark, then pairs those times
 * by name. ReportRuns fills cpuTimes_ and Finalize reads it, so both halves of a pair must be
 * reported before Finalize.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <string_view>

#include <unistd.h>

namespace {

constexpr std::string_view subjectPrefix = "real/";
constexpr std::string_view yardstickPrefix = "double/";

// The one time of a benchmark that the summary uses: the median when it was
// repeated, the run itself otherwise.
bool summarises(const benchmark::BenchmarkReporter::Run& run) {
  if (run.error_occurred) {
    return false;
  }
  if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
    return run.aggregate_name == "median";
  }
  // With three repetitions the single runs are refused here and their median aggregate is taken
  // above.
  return run.repetitions <= 1;
}

double nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  // The multiplier is units per second, so 2.5 in microseconds becomes 2.5 * 1e9 / 1e6 = 2500.
  return run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (summarises(run)) {
      cpuTimes_[run.run_name.function_name] = nanoseconds(run);
    }
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  bool headed = false;
  for (const auto& [name, time] : cpuTimes_) {
    if (!name.starts_with(subjectPrefix)) {
      continue;
    }
    const std::string operation = name.substr(subjectPrefix.size());
    const auto yardstick = cpuTimes_.find(std::string(yardstickPrefix) + operation);
    // A subject without a yardstick gets no line, and a zero time never becomes a divisor.
    if (yardstick == cpuTimes_.end() || yardstick->second <= 0) {
      continue;
    }
    if (!headed) {
      std::printf("\nReal form over its double yardstick, CPU time, this run:\n");
      headed = true;
    }
    std::printf("  %-28s %8.2f ns / %8.2f ns = %6.2fx\n", operation.c_str(), time,
                yardstick->second, time / yardstick->second);
  }
  std::fflush(stdout);
}
