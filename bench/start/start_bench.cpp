// mesh3_start_bench: what a run of mesh3 costs around its small job, as
// ratios against /bin/true (a process that does nothing) and against
// plain_solver.c (the same job in a few lines of C), all measured in this
// one run, in interleaved rounds, so a busy machine slows all alike.
//
//   mesh3_start_bench [ROUNDS]     (300 unless told)
//
// Each run is a fresh process with only PATH in its environment (so no
// display is reachable), in a scratch directory holding the sample
// Coef.txt, its output going nowhere. Measured, with the targets:
//   whole file-mode run (keys "2", Enter, Enter: the echo, then the graphics
//     guard, exit code 1), from the start of the process to its end:
//     at most 1.5 times /bin/true's whole run
//   start-up to the prompt: from the start of the process to the last byte
//     of the mode prompt read from its output: at most 1.3 times /bin/true
//   peak memory of the whole run (the largest resident set the kernel saw):
//     at most 4 MiB
//   the shared objects mapped while it waits at the prompt: only the C and
//     C++ run-times, zlib and libpng
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process/process_view.h"
#include "support/sample_system.h"
#include "support/scratch_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int defaultRounds = 300;
const std::string promptEnd = "файла (2) ";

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

// Connects `stream` of the child to a new pipe; the parent's end is returned.
int pipeFor(posix_spawn_file_actions_t& actions, int stream, std::vector<int>& childEnds) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipes");
  }
  const bool childReads = stream == STDIN_FILENO;
  posix_spawn_file_actions_adddup2(&actions, ends[childReads ? 0 : 1], stream);
  childEnds.push_back(ends[childReads ? 0 : 1]);
  return ends[childReads ? 1 : 0];
}

Child start(const std::vector<std::string>& command, const std::filesystem::path& directory, const Streams& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  Child child;
  std::vector<int> childEnds;
  if (streams.inputFile.empty()) {
    child.input = pipeFor(actions, STDIN_FILENO, childEnds);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.inputFile.c_str(), O_RDONLY, 0);
  }
  if (streams.pipeOutput) {
    child.output = pipeFor(actions, STDOUT_FILENO, childEnds);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (streams.pipeError) {
    child.error = pipeFor(actions, STDERR_FILENO, childEnds);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  char path[] = "PATH=/usr/bin:/bin";
  char* environment[] = {path, nullptr};
  const int failed = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  for (const int end : childEnds) {
    ::close(end);
  }
  if (failed != 0) {
    throw std::runtime_error("cannot start " + command.front());
  }
  return child;
}

void reap(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) {
    throw std::runtime_error("lost a child");
  }
}

std::string readAll(int from) {
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = ::read(from, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(from);
  return text;
}

double millisecondsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double wholeRun(const std::string& program, const std::filesystem::path& directory, const std::string& keys) {
  const auto begin = Clock::now();
  reap(start({program}, directory, {keys}).pid);
  return millisecondsSince(begin);
}

// Start-up to the whole prompt on the output; `mapped` gets the shared
// objects of the program waiting there. Then the end of its input ends it.
double startToPrompt(const std::string& program, const std::filesystem::path& directory,
                     std::set<std::string>& mapped) {
  const auto begin = Clock::now();
  const Child child = start({program}, directory, {"", true, false});
  std::string output;
  char buffer[512];
  while (output.find(promptEnd) == std::string::npos) {
    const ssize_t got = ::read(child.output, buffer, sizeof buffer);
    if (got <= 0) {
      throw std::runtime_error(program + " ended before its prompt");
    }
    output.append(buffer, static_cast<std::size_t>(got));
  }
  const double taken = millisecondsSince(begin);
  mapped = e2e::mappedSharedObjects(child.pid);
  ::close(child.input);
  readAll(child.output);
  reap(child.pid);
  return taken;
}

// The largest peak memory of a few whole runs, in MiB, measured by
// mesh3_peak_memory so that only the program's own memory counts.
double peakMemory(const std::string& program, const std::filesystem::path& directory, const std::string& keys) {
  long peakKiB = 0;
  for (int run = 0; run < 5; ++run) {
    const Child child = start({MESH3_PEAK_MEMORY, program}, directory, {keys, false, true});
    const std::string reported = readAll(child.error);
    reap(child.pid);
    peakKiB = std::max(peakKiB, std::atol(reported.c_str()));
  }
  return static_cast<double>(peakKiB) / 1024;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : defaultRounds;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: mesh3_start_bench [ROUNDS]\n");
    return 64;
  }
  ScratchDirectory directory;
  std::ofstream(directory.path() / "Coef.txt") << sampleCoefficientFile;
  const std::string keys = (directory.path() / "keys").string();
  std::ofstream(keys) << "2\n\n\n";

  std::vector<double> nothing, plain, whole, prompt;
  std::set<std::string> mapped;
  for (int round = -10; round < rounds; ++round) {  // the first ten warm the caches
    const double a = wholeRun("/bin/true", directory.path(), keys);
    const double b = wholeRun(MESH3_PLAIN_SOLVER, directory.path(), keys);
    const double c = wholeRun(MESH3_PROGRAM, directory.path(), keys);
    const double d = startToPrompt(MESH3_PROGRAM, directory.path(), mapped);
    if (round >= 0) {
      nothing.push_back(a);
      plain.push_back(b);
      whole.push_back(c);
      prompt.push_back(d);
    }
  }
  const double truth = median(nothing);
  const double plainC = median(plain);
  const double wholeRun = median(whole);
  const double toPrompt = median(prompt);
  std::printf("mesh3 start-up over %d rounds (medians; ratios against /bin/true and the plain C solver)\n", rounds);
  std::printf("  %-44s %7.3f ms\n", "/bin/true, whole run", truth);
  std::printf("  %-44s %7.3f ms  %5.2fx /bin/true\n", "plain C solver, whole run", plainC, plainC / truth);
  std::printf("  %-44s %7.3f ms  %5.2fx /bin/true  %5.2fx plain C  (target 1.5x /bin/true)\n",
              "mesh3 file mode without a display, whole run", wholeRun, wholeRun / truth, wholeRun / plainC);
  std::printf("  %-44s %7.3f ms  %5.2fx /bin/true  %5.2fx plain C  (target 1.3x /bin/true)\n",
              "mesh3 start-up to the prompt", toPrompt, toPrompt / truth, toPrompt / plainC);
  std::printf("  %-44s %7.2f MiB (/bin/true %.2f, plain C %.2f; target 4 MiB)\n", "peak memory of mesh3's terminal run",
              peakMemory(MESH3_PROGRAM, directory.path(), keys), peakMemory("/bin/true", directory.path(), keys),
              peakMemory(MESH3_PLAIN_SOLVER, directory.path(), keys));
  std::printf("  shared objects mapped at the prompt: %zu (target: only the run-times, zlib, libpng)\n", mapped.size());
  for (const std::string& object : mapped) {
    std::printf("    %s\n", object.c_str());
  }
  return 0;
}
