// The signals that end or pause a run on a terminal, and the flags their
// handlers set. The flags are the only global state here: a signal handler
// can do nothing else safely.
//
// SIGINT is Ctrl-C reported by the operating system (the run ends as at the
// break key, without showing anything); SIGTERM, SIGHUP and SIGPIPE (a write to a pipe
// nobody reads) ask the run to end with exit code 128 + the signal number. SIGTSTP (a stop sent from outside; Ctrl-Z
// typed on the terminal is a byte) and SIGCONT are handled only while a
// terminal session is in raw mode, so that the terminal can be given back
// before the process stops; so is SIGWINCH (the terminal's size changed), so
// that a picture shown in it can follow. Handlers are installed without
// SA_RESTART (SIGWINCH's with it): a blocked wait for input returns with EINTR
// and the reader looks at the flags.
#pragma once

#include <array>
#include <csignal>

#include "platform/keyboard.h"

// Installs the handlers for a scope and puts the old ones back afterwards.
// Installing clears all flags, so each run starts with none pending.
class SignalHandlers {
 public:
  enum class Set { stopSignals, jobControl };

  explicit SignalHandlers(Set set);
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;
  ~SignalHandlers();

 private:
  Set set_;
  std::array<struct sigaction, 4> saved_{};  // room for the larger set
};

// What the flags ask for: terminate wins over the break key, which wins over
// SIGINT. Any thread may ask.
StopRequest pendingStopFromSignals();
// 128 + the number of the signal that asked to terminate (0 if none did).
int terminationExitCodeFromSignals();
// A stop was asked for (any of the above) since the handlers were
// installed, whether or not it was cleared since: the run is ending, as
// every such request ends it.
bool stopWasAskedFor();
// The break key was typed (Ctrl-C decoded from a keyboard's bytes).
void requestBreak();
// Clears the break key and SIGINT.
void clearBreak();

// True once after a SIGTSTP, resp. a SIGCONT, resp. a SIGWINCH arrived.
bool takeSuspendRequest();
bool takeContinued();
bool takeResized();
// One of the three is waiting to be taken.
bool jobControlPending();

// The signals the handlers above catch, for waits that must not miss one.
sigset_t caughtSignals();

// The flags above behind an interface, for code that may sit in the window
// module: the module links copies of its own of everything it uses, flags
// included, so it must ask the program's copy, which the program's handlers
// set, through an object the program made.
class SignalStops {
 public:
  virtual ~SignalStops() = default;
  virtual StopRequest pendingStop() const = 0;
  virtual int terminationExitCode() const = 0;
  virtual void clearBreak() = 0;
};

// The flags of the process that made the object.
class ProcessSignalStops final : public SignalStops {
 public:
  StopRequest pendingStop() const override { return pendingStopFromSignals(); }
  int terminationExitCode() const override { return terminationExitCodeFromSignals(); }
  void clearBreak() override { ::clearBreak(); }
};
