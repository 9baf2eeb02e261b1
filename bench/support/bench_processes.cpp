/*
 * Runs commands as fresh child processes and times them from before the spawn until they are
 * reaped, for benchmarks that compare medians over rounds. A child gets its streams from files,
 * pipes or /dev/null, and its environment holds only PATH. Whoever starts a child owns the
 * returned pipe ends and must reap its pid.
 */
#include "support/bench_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bench {

namespace {

// Connects `stream` of the child to a new pipe; the parent's end is returned.
int pipeFor(posix_spawn_file_actions_t& actions, int stream, std::vector<int>& childEnds) {
  int ends[2];
  // Close-on-exec keeps the child from inheriting the raw ends; only the dup2 copy survives.
  // Otherwise a child could hold the write end of its own input and never see it end.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipes");
  }
  const bool childReads = stream == STDIN_FILENO;
  posix_spawn_file_actions_adddup2(&actions, ends[childReads ? 0 : 1], stream);
  childEnds.push_back(ends[childReads ? 0 : 1]);
  return ends[childReads ? 1 : 0];
}

}  // namespace

Child start(const std::vector<std::string>& command, const std::filesystem::path& directory, const Streams& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in order, so a relative input file or program path resolves inside
  // `directory`.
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
  // No PATH search happens here, so the command's first word must be a path. Failure comes back as
  // the return value.
  const int failed = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent still held a write end, readAll would never reach the end of the output.
  for (const int end : childEnds) {
    ::close(end);
  }
  if (failed != 0) {
    throw std::runtime_error("cannot start " + command.front());
  }
  return child;
}

// The exit status is dropped, so a run that ends with an error code still counts.
void reap(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) {
    throw std::runtime_error("lost a child");
  }
}

// Takes over `from` and closes it; a read error ends the text just as end of file does.
std::string readAll(int from) {
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = ::read(from, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(from);
  return text;
}

std::optional<BenchArguments> roundsAndProgram(int argc, char** argv, int defaultRounds,
                                               const std::string& defaultProgram) {
  // atoi gives 0 for a word such as "abc", which the check below then rejects.
  BenchArguments arguments{argc > 1 ? std::atoi(argv[1]) : defaultRounds, argc > 2 ? argv[2] : defaultProgram};
  if (arguments.rounds < 1) {
    std::fprintf(stderr, "usage: %s [ROUNDS [PROGRAM]]\n", argv[0]);
    return std::nullopt;
  }
  return arguments;
}

double millisecondsSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Only the pid is kept, so `streams` should name an input file and pipe nothing.
double wholeRun(const std::vector<std::string>& command, const std::filesystem::path& directory,
                const Streams& streams) {
  const auto begin = Clock::now();
  reap(start(command, directory, streams).pid);
  return millisecondsSince(begin);
}

// Sorts its own copy; `values` must not be empty. For 4, 1, 3, 2 the middle is 2, giving (2 + 3) /
// 2 = 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench
