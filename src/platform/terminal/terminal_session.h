// Raw mode on the controlling terminal for the length of a run: every key
// arrives as it is typed, unechoed, with Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q as
// plain bytes. The saved settings come back when the session ends, however
// the run ends, and while the process is stopped from outside.
//
// The switch uses TCSANOW, never a flushing mode, so keys typed before the
// run started are still read.
#pragma once

#include <termios.h>

#include <cstddef>

#include "platform/process/stop_signals.h"

class TerminalSession {
 public:
  // Takes over the terminal on inputFd; throws std::system_error when its
  // settings cannot be read or changed.
  explicit TerminalSession(int inputFd);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession();

  // Called when a wait for input was interrupted: a pending SIGTSTP gives the
  // terminal back and stops the process; after SIGCONT raw mode comes back.
  void handleJobControl();

  // The bytes that waited in the input queue when raw mode last began, once:
  // typed under the saved settings, whose CR-to-LF translation made their
  // Enter keys LF. 0 when the saved settings do not translate.
  std::size_t takeBytesTypedBeforeRawMode();

 private:
  void enterRawMode();
  void restoreSettings();

  int fd_;
  termios saved_{};
  std::size_t typedBeforeRawMode_ = 0;
  SignalHandlers jobControl_{SignalHandlers::Set::jobControl};
};
