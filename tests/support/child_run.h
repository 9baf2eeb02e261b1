// Running part of a test in a child process: for runs that may hang on
// purpose (a pipe nobody writes to), and for runs that file permissions must
// apply to, which a test run as root would otherwise read past. The child
// then gives up root for the unprivileged user (nobody) first.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// What a child process hands back: its exit code and a text of its choice.
struct ChildRun {
  int exitCode = 0;
  std::string text;
};

// Exit codes of the child's own failures, which no run ends with.
inline constexpr int couldNotDropRoot = 90;
inline constexpr int couldNotHandBack = 91;
// What a child still running after ten seconds is reported with, once killed.
inline constexpr int hung = -2;

enum class ChildUser { same, unprivilegedInsteadOfRoot };

inline ChildRun runInChild(const std::function<ChildRun()>& run, ChildUser user = ChildUser::same) {
  constexpr uid_t nobody = 65534;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (user == ChildUser::unprivilegedInsteadOfRoot && ::geteuid() == 0 &&
        (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
      ::_exit(couldNotDropRoot);
    }
    const ChildRun outcome = run();
    const ssize_t written = ::write(pipeEnds[1], outcome.text.data(), outcome.text.size());
    ::_exit(written == static_cast<ssize_t>(outcome.text.size()) ? outcome.exitCode : couldNotHandBack);
  }
  ::close(pipeEnds[1]);
  int status = 0;
  pid_t ended = 0;
  for (int waits = 0; waits < 1000 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++waits) {
    ::usleep(10'000);
  }
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    return {hung, "still running"};
  }
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}
