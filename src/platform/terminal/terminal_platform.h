// The text screen and keyboard of a run on standard input and output, chosen
// by what they are connected to:
//
//   input a terminal   raw-mode session + terminal keyboard (escape-sequence
//                      keys, Ctrl-C as the break key, Esc after 50 ms)
//   input piped        keyboard whose bytes are the keys, end of input at EOF
//   output a terminal  colour screen writer with control sequences (no
//                      colours with NO_COLOR set and not empty, no control
//                      sequences at all with TERM=dumb)
//   output piped       plain UTF-8 text
//
// A terminal speaks the character set of the locale (UTF-8 in the C and
// POSIX locales); piped input and output are UTF-8.
//
// SIGINT, SIGTERM, SIGHUP and SIGPIPE are caught in every case. Construct one
// for the whole run; its destructor resets the colours, shows the cursor,
// gives the terminal its settings back and puts the old signal handlers back,
// in that order, also when the run ends by a ProgramStop unwinding through
// main.
//
//   TerminalPlatform platform(STDIN_FILENO, STDOUT_FILENO);
//   use platform.screen() and platform.keyboard()
#pragma once

#include <optional>

#include "platform/process/fatal_signals.h"
#include "platform/process/stop_signals.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_text_screen.h"

class TerminalPlatform {
 public:
  TerminalPlatform(int inputFd, int outputFd);
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  TextScreen& screen() { return screen_; }
  TerminalKeyboard& keyboard() { return keyboard_; }
  bool inputIsTerminal() const { return session_.has_value(); }
  // The screen's cursor is at the start of a row.
  bool screenAtLineStart() const { return screen_.atLineStart(); }

 private:
  // Members are destroyed bottom-up: the screen's last bytes go out while the
  // terminal is still raw, then the settings and the handlers come back.
  FatalSignalHandlers fatalSignals_;
  SignalHandlers stopSignals_{SignalHandlers::Set::stopSignals};
  TerminalCharset charset_;  // of the terminal on input or output, if either is one
  std::optional<TerminalSession> session_;
  TerminalTextScreen screen_;
  TerminalKeyboard keyboard_;
};
