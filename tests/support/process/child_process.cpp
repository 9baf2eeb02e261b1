/*
 * Starts a program with fork and exec and tells the caller at once whether that worked.
 * spawnChild() prepares all strings, forks, and waits on a report pipe: becomeProgram() either
 * reaches the new program, which closes the pipe, or sends its errno through it. The returned pid
 * is then the caller's to collect, with pollChildExit() until it yields a status or with
 * killAndReap().
 */
#include "support/process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>

namespace e2e {
namespace {

// The pointers lead into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged.
std::vector<char*> nullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void resetSignals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  // SIGKILL and SIGSTOP refuse a new disposition; that error is ignored, as they are at their
  // defaults anyway.
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);
}

[[noreturn]] void reportFailure(int reportFd) {
  // Saved first, because write() may change errno.
  const int error = errno;
  [[maybe_unused]] auto written = write(reportFd, &error, sizeof error);
  _exit(127);
}

// Runs in the child between fork and exec: async-signal-safe calls only. A
// failure is reported to the parent as the errno value on the report pipe.
[[noreturn]] void becomeProgram(const ChildStreams& streams, const char* directory, char* const* argv,
                                char* const* envp, int reportFd) {
  auto fail = [reportFd]() { reportFailure(reportFd); };
  resetSignals();
  // Has to come before TIOCSCTTY: a session leader without a terminal is what may acquire one.
  if (setsid() < 0) fail();
  if (streams.takeControllingTerminal && ioctl(streams.input, TIOCSCTTY, 0) < 0) fail();
  if (dup2(streams.input, STDIN_FILENO) < 0 || dup2(streams.output, STDOUT_FILENO) < 0 ||
      dup2(streams.error, STDERR_FILENO) < 0) {
    fail();
  }
  // Everything else the runner has open closes at exec; the report pipe too,
  // which tells the parent that exec succeeded.
  if (close_range(3, UINT_MAX, CLOSE_RANGE_CLOEXEC) < 0) fail();
  // A relative program path is resolved after this change of directory, and execve() does not
  // search PATH.
  if (directory != nullptr && chdir(directory) < 0) fail();
  execve(argv[0], argv, envp);
  reportFailure(reportFd);
}

}  // namespace

pid_t spawnChild(const LaunchSpec& launch, const ChildStreams& streams) {
  std::vector<std::string> args{launch.program};
  args.insert(args.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<std::string> env = launch.environment;
  // Built before the fork, since allocating memory is not async-signal-safe in the child.
  const std::vector<char*> argv = nullTerminated(args);
  const std::vector<char*> envp = nullTerminated(env);
  const std::string directory = launch.workingDirectory.string();

  int report[2];
  if (pipe2(report, O_CLOEXEC) < 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    throw std::system_error(error, std::generic_category(), "fork");
  }
  if (pid == 0) {
    close(report[0]);
    becomeProgram(streams, directory.empty() ? nullptr : directory.c_str(), argv.data(), envp.data(), report[1]);
  }
  // Without closing this copy of the write end, the read below would never see end of file after a
  // successful exec.
  close(report[1]);
  int childError = 0;
  ssize_t got;
  do {
    got = read(report[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  // Zero bytes mean that exec closed the pipe; bytes mean a failed start, and the child is reaped
  // before throwing.
  if (got > 0) {
    int ignored;
    waitpid(pid, &ignored, 0);
    throw std::system_error(childError, std::generic_category(), "starting " + launch.program);
  }
  return pid;
}

std::optional<ExitStatus> pollChildExit(pid_t pid) {
  int status = 0;
  const pid_t done = waitpid(pid, &status, WNOHANG);
  if (done == pid) return ExitStatus::fromWaitStatus(status);
  return std::nullopt;
}

void killAndReap(pid_t pid) {
  // setsid() made the child's pid its process group id too, so the negative pid reaches what it
  // started in that group.
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int ignored;
  while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace e2e
