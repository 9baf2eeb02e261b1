/*
 * Translates waitpid()'s status word into an ExitStatus and words it for test failure messages,
 * where GoogleTest finds PrintTo() through the type's namespace.
 */
#include "support/process/exit_status.h"

#include <sys/wait.h>

#include <cstring>

namespace e2e {

ExitStatus ExitStatus::fromWaitStatus(int status) {
  if (WIFEXITED(status)) return exitedWith(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return killedBy(WTERMSIG(status));
  // Reached by a status that is neither an exit nor a death by signal, such as a stop.
  return timedOut();
}

void PrintTo(const ExitStatus& status, std::ostream* out) {
  switch (status.kind) {
    case ExitStatus::Kind::exited:
      *out << "exit code " << status.value;
      break;
    case ExitStatus::Kind::killedBySignal:
      *out << "killed by signal " << status.value << " (" << strsignal(status.value) << ")";
      break;
    case ExitStatus::Kind::timedOut:
      *out << "still running when the time ran out";
      break;
  }
}

}  // namespace e2e
