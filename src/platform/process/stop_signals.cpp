#include "platform/process/stop_signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace {

// Lock-free atomics: safe in a signal handler, and read by whichever thread
// looks at them (the window's wait and its key reader both do).
std::atomic<int> breakFlag = 0;          // the break key typed on a keyboard
std::atomic<int> interruptSignal = 0;    // SIGINT from the operating system
std::atomic<int> terminationSignal = 0;
std::atomic<int> suspendFlag = 0;
std::atomic<int> continuedFlag = 0;
std::atomic<int> resizedFlag = 0;
std::atomic<int> stopAskedFor = 0;       // any of the first three, kept when they are cleared
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onSignal(int signalNumber) {
  switch (signalNumber) {
    case SIGINT:
      interruptSignal = 1;
      stopAskedFor = 1;
      break;
    case SIGTSTP: suspendFlag = 1; break;
    case SIGCONT: continuedFlag = 1; break;
    case SIGWINCH: resizedFlag = 1; break;
    default:
      terminationSignal = signalNumber;
      stopAskedFor = 1;
      break;
  }
}

// SIGPIPE: the reader of a piped output has gone. Left to its default it
// would kill the process with the terminal still in raw mode.
constexpr std::array<int, 4> stopSignalNumbers = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr std::array<int, 3> jobControlNumbers = {SIGTSTP, SIGCONT, SIGWINCH};

template <std::size_t N, std::size_t M>
void install(const std::array<int, N>& numbers, std::array<struct sigaction, M>& saved) {
  static_assert(N <= M);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < N; ++i) {
    // No SA_RESTART: blocked reads must return EINTR. A resize, which may
    // come many times a second, restarts the calls it interrupts; the wait
    // for a key (ppoll) still returns for it, as it does for every signal.
    action.sa_flags = numbers[i] == SIGWINCH ? SA_RESTART : 0;
    if (sigaction(numbers[i], &action, &saved[i]) != 0) {
      throw std::system_error(errno, std::generic_category(), "sigaction");
    }
  }
}

template <std::size_t N, std::size_t M>
void restore(const std::array<int, N>& numbers, const std::array<struct sigaction, M>& saved) {
  static_assert(N <= M);
  for (std::size_t i = 0; i < N; ++i) {
    sigaction(numbers[i], &saved[i], nullptr);
  }
}

}  // namespace

SignalHandlers::SignalHandlers(Set set) : set_(set) {
  if (set_ == Set::stopSignals) {
    breakFlag = 0;
    interruptSignal = 0;
    terminationSignal = 0;
    stopAskedFor = 0;
    install(stopSignalNumbers, saved_);
  } else {
    suspendFlag = 0;
    continuedFlag = 0;
    resizedFlag = 0;
    install(jobControlNumbers, saved_);
  }
}

SignalHandlers::~SignalHandlers() {
  if (set_ == Set::stopSignals) {
    restore(stopSignalNumbers, saved_);
  } else {
    restore(jobControlNumbers, saved_);
  }
}

StopRequest pendingStopFromSignals() {
  if (terminationSignal != 0) {
    return StopRequest::terminate;
  }
  if (breakFlag != 0) {
    return StopRequest::breakKey;
  }
  return interruptSignal != 0 ? StopRequest::interruptSignal : StopRequest::none;
}

int terminationExitCodeFromSignals() { return terminationSignal != 0 ? 128 + terminationSignal : 0; }

bool stopWasAskedFor() { return stopAskedFor != 0; }

void requestBreak() {
  breakFlag = 1;
  stopAskedFor = 1;
}
void clearBreak() {
  breakFlag = 0;
  interruptSignal = 0;
}

bool takeSuspendRequest() { return suspendFlag.exchange(0) != 0; }

bool takeContinued() { return continuedFlag.exchange(0) != 0; }

bool takeResized() { return resizedFlag.exchange(0) != 0; }

bool jobControlPending() { return suspendFlag != 0 || continuedFlag != 0 || resizedFlag != 0; }

sigset_t caughtSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : stopSignalNumbers) {
    sigaddset(&set, number);
  }
  for (const int number : jobControlNumbers) {
    sigaddset(&set, number);
  }
  return set;
}
