#include "platform/process/fatal_signals.h"

#include <cerrno>
#include <initializer_list>

#include "platform/process/rescue.h"

namespace {

// SA_RESETHAND has put the default action back by the time this runs. The
// signal raised again stays blocked until the handler returns and then ends
// the process; a fault that raised it happens again on the return, with the
// same effect.
extern "C" void onFatalSignal(int number) {
  const int savedErrno = errno;
  rescueTerminalNow();
  errno = savedErrno;
  raise(number);
}

std::vector<int> fatalSignalNumbers() {
  std::vector<int> numbers = {SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1,
                              SIGSEGV,   SIGUSR2, SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                              SIGPROF,   SIGIO,   SIGPWR,  SIGSYS};
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace

FatalSignalHandlers::FatalSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int number : fatalSignalNumbers()) {
    struct sigaction previous {};
    if (sigaction(number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
      continue;
    }
    if (sigaction(number, &action, nullptr) == 0) {
      saved_.emplace_back(number, previous);
    }
  }
}

FatalSignalHandlers::~FatalSignalHandlers() {
  for (const auto& [number, previous] : saved_) {
    sigaction(number, &previous, nullptr);
  }
}
