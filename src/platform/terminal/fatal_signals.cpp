#include "platform/terminal/fatal_signals.h"

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

#include "platform/display_lost.h"
#include "platform/terminal/terminal_rescue.h"

namespace {

std::atomic<int> watchedDisplayConnection = -1;

bool isCrash(int number) {
  return number == SIGSEGV || number == SIGBUS || number == SIGABRT || number == SIGFPE || number == SIGILL;
}

bool connectionBroken(int fd) {
  pollfd state{.fd = fd, .events = POLLIN, .revents = 0};
  return poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// SA_RESETHAND has put the default action back by the time this runs. The
// signal raised again stays blocked until the handler returns and then ends
// the process; a fault that raised it happens again on the return, with the
// same effect.
extern "C" void onFatalSignal(int number) {
  const int savedErrno = errno;
  const int display = watchedDisplayConnection.load();
  if (isCrash(number) && display >= 0 && connectionBroken(display)) {
    rescueTerminalAndExit(displayLostExitCode, displayLostReason);
  }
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

void watchDisplayConnection(int fd) { watchedDisplayConnection.store(fd); }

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
