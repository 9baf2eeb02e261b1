// How a child process ended, as the tests compare it: an exit code, a signal
// that killed it, or not at all within the time allowed.
#pragma once

#include <ostream>

namespace e2e {

struct ExitStatus {
  enum class Kind { exited, killedBySignal, timedOut };
  Kind kind = Kind::timedOut;
  int value = 0;  // the exit code or the signal number

  static ExitStatus exitedWith(int code) { return {Kind::exited, code}; }
  static ExitStatus killedBy(int signal) { return {Kind::killedBySignal, signal}; }
  static ExitStatus timedOut() { return {Kind::timedOut, 0}; }
  // From the status word that waitpid() gives.
  static ExitStatus fromWaitStatus(int status);

  bool operator==(const ExitStatus&) const = default;
};

void PrintTo(const ExitStatus& status, std::ostream* out);

}  // namespace e2e
