// mesh3_start_bench: what a run of mesh3 costs around its small job, as
// ratios against /bin/true (a process that does nothing) and against
// plain_solver.c (the same job in a few lines of C), all measured in this
// one run, in interleaved rounds, so a busy machine slows all alike.
//
//   mesh3_start_bench [ROUNDS [PROGRAM]]   (300 rounds of the built mesh3
//                                          unless told)
//
// Each run is a fresh process with only PATH in its environment (so no
// display is reachable), in a scratch directory holding the sample
// Coef.txt, its output going nowhere. Measured, with the targets:
//   whole file-mode run (keys "2", Enter, Enter: the echo, then the graphics
//     guard, exit code 1), from the start of the process to its end:
//     at most 1.2 times /bin/true's whole run
//   start-up to the prompt: from the start of the process to the last byte
//     of the mode prompt read from its output: at most 1.1 times /bin/true
//   peak memory of the whole run (the largest resident set the kernel saw):
//     at most 4 MiB
//   the shared objects mapped while it waits at the prompt: only the C
//     run-time (the C++ run-time is linked in; libpng is loaded only when a
//     PNG picture is made)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/bench_processes.h"
#include "support/process/process_view.h"
#include "support/sample_system.h"
#include "support/scratch_directory.h"

namespace {

using bench::Clock;

constexpr int defaultRounds = 300;
const std::string promptEnd = "файла (2) ";

// Start-up to the whole prompt on the output; `mapped` gets the shared
// objects of the program waiting there. Then the end of its input ends it.
double startToPrompt(const std::string& program, const std::filesystem::path& directory,
                     std::set<std::string>& mapped) {
  const auto begin = Clock::now();
  const bench::Child child = bench::start({program}, directory, {"", true, false});
  std::string output;
  char buffer[512];
  while (output.find(promptEnd) == std::string::npos) {
    const ssize_t got = ::read(child.output, buffer, sizeof buffer);
    if (got <= 0) {
      throw std::runtime_error(program + " ended before its prompt");
    }
    output.append(buffer, static_cast<std::size_t>(got));
  }
  const double taken = bench::millisecondsSince(begin);
  mapped = e2e::mappedSharedObjects(child.pid);
  ::close(child.input);
  bench::readAll(child.output);
  bench::reap(child.pid);
  return taken;
}

// The largest peak memory of a few whole runs, in MiB, measured by
// mesh3_peak_memory so that only the program's own memory counts.
double peakMemory(const std::string& program, const std::filesystem::path& directory, const std::string& keys) {
  long peakKiB = 0;
  for (int run = 0; run < 5; ++run) {
    const bench::Child child = bench::start({MESH3_PEAK_MEMORY, program}, directory, {keys, false, true});
    const std::string reported = bench::readAll(child.error);
    bench::reap(child.pid);
    peakKiB = std::max(peakKiB, std::atol(reported.c_str()));
  }
  return static_cast<double>(peakKiB) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = bench::roundsAndProgram(argc, argv, defaultRounds, MESH3_PROGRAM);
  if (!arguments) {
    return 64;
  }
  const int rounds = arguments->rounds;
  const std::string& program = arguments->program;
  ScratchDirectory directory;
  std::ofstream(directory.path() / "Coef.txt") << sampleCoefficientFile;
  const std::string keys = (directory.path() / "keys").string();
  std::ofstream(keys) << "2\n\n\n";

  // Each round runs the four in an order turned by one from the last, so
  // that none always follows another; the ratios are taken within each
  // round, where the machine's load is about the same for all four.
  std::set<std::string> mapped;
  const std::function<double()> measures[] = {
      [&] { return bench::wholeRun({"/bin/true"}, directory.path(), {keys}); },
      [&] { return bench::wholeRun({MESH3_PLAIN_SOLVER}, directory.path(), {keys}); },
      [&] { return bench::wholeRun({program}, directory.path(), {keys}); },
      [&] { return startToPrompt(program, directory.path(), mapped); },
  };
  constexpr std::size_t measureCount = std::size(measures);
  std::vector<double> times[measureCount];
  std::vector<double> plainRatios, wholeRatios, wholeToPlainRatios, promptRatios, promptToPlainRatios;
  for (int round = -10; round < rounds; ++round) {  // the first ten warm the caches
    double taken[measureCount];
    for (std::size_t i = 0; i < measureCount; ++i) {
      const std::size_t which = (i + static_cast<std::size_t>(round + 10)) % measureCount;
      taken[which] = measures[which]();
    }
    if (round >= 0) {
      for (std::size_t i = 0; i < measureCount; ++i) {
        times[i].push_back(taken[i]);
      }
      plainRatios.push_back(taken[1] / taken[0]);
      wholeRatios.push_back(taken[2] / taken[0]);
      wholeToPlainRatios.push_back(taken[2] / taken[1]);
      promptRatios.push_back(taken[3] / taken[0]);
      promptToPlainRatios.push_back(taken[3] / taken[1]);
    }
  }
  std::printf("%s start-up over %d rounds (medians of the times and of each round's ratios, against /bin/true "
              "and the plain C solver)\n",
              program.c_str(), rounds);
  std::printf("  %-44s %7.3f ms\n", "/bin/true, whole run", bench::median(times[0]));
  std::printf("  %-44s %7.3f ms  %5.2fx /bin/true\n", "plain C solver, whole run", bench::median(times[1]),
              bench::median(plainRatios));
  std::printf("  %-44s %7.3f ms  %5.2fx /bin/true  %5.2fx plain C  (target 1.2x /bin/true)\n",
              "mesh3 file mode without a display, whole run", bench::median(times[2]), bench::median(wholeRatios),
              bench::median(wholeToPlainRatios));
  std::printf("  %-44s %7.3f ms  %5.2fx /bin/true  %5.2fx plain C  (target 1.1x /bin/true)\n",
              "mesh3 start-up to the prompt", bench::median(times[3]), bench::median(promptRatios),
              bench::median(promptToPlainRatios));
  std::printf("  %-44s %7.2f MiB (/bin/true %.2f, plain C %.2f; target 4 MiB)\n", "peak memory of mesh3's terminal run",
              peakMemory(program, directory.path(), keys), peakMemory("/bin/true", directory.path(), keys),
              peakMemory(MESH3_PLAIN_SOLVER, directory.path(), keys));
  std::printf("  shared objects mapped at the prompt: %zu (target: only the C run-time)\n", mapped.size());
  for (const std::string& object : mapped) {
    std::printf("    %s\n", object.c_str());
  }
  return 0;
}
