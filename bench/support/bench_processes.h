// The benchmarks' way of running a program many times over: a fresh process
// with only PATH in its environment (so no display is reachable), in a given
// directory, its standard streams from a file or to pipes or nowhere; and
// the median that sums up a series of such runs.
//
//   const auto begin = Clock::now();
//   reap(start({"/bin/true"}, directory, {keysFile}).pid);
//   times.push_back(millisecondsSince(begin));
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// How a child's standard streams are connected: input from a file or a
// pipe, output and error to pipes or nowhere.
struct Streams {
  std::string inputFile;  // empty: a pipe
  bool pipeOutput = false;
  bool pipeError = false;
};

// A started child; `input`, `output` and `error` are the parent's ends of
// its pipes, -1 where it has none.
struct Child {
  pid_t pid = -1;
  int input = -1, output = -1, error = -1;
};

// Throws std::runtime_error when the child cannot be started.
Child start(const std::vector<std::string>& command, const std::filesystem::path& directory, const Streams& streams);
// Waits for the child's end; throws if it cannot be waited for.
void reap(pid_t pid);
// Everything until the end of the stream, which is then closed.
std::string readAll(int from);

// What each benchmark of a program takes: `name [ROUNDS [PROGRAM]]`, with
// the defaults where left out. Nothing (after a usage line on standard
// error) when ROUNDS is not a positive number.
struct BenchArguments {
  int rounds;
  std::string program;
};
std::optional<BenchArguments> roundsAndProgram(int argc, char** argv, int defaultRounds,
                                               const std::string& defaultProgram);

double millisecondsSince(Clock::time_point begin);
// The milliseconds of one whole run of `command`, started and reaped.
double wholeRun(const std::vector<std::string>& command, const std::filesystem::path& directory,
                const Streams& streams);
double median(std::vector<double> values);

}  // namespace bench
