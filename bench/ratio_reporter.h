// The console report of the benchmarks, followed by a summary that sets each
// Real form against its double yardstick from the same run: the time of
// "real/<name>" over that of "double/<name>". With repetitions the medians
// are compared, so that a noisy machine disturbs the ratios less.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a report piped into a file or a note
  // stays plain text.
  RatioReporter();

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, double> cpuTimes_;  // nanoseconds per iteration, by name
};
