// A program on a pseudo-terminal (pty_child.h) whose other side, the test's,
// answers the questions a terminal is asked the way one kind of terminal
// would: the device attributes (CSI c), the kitty graphics query, the text
// area and the cell in pixels (CSI 14 t, CSI 16 t), the sixel picture limit
// (CSI ? 2 ; 4 ; 0 S), the device status (CSI 5 n, answered by every
// terminal that answers at all), or nothing at all; a question inside tmux's
// passthrough is answered as well. Everything the program writes is kept as
// raw bytes (no emulator: the pictures are decoded from them). The test can
// change the window's size, send signals and see what is left unread in the
// terminal's input (pty_child.h).
//
// Answers go out in the order the questions were asked, together when the
// device attributes or the status are asked (which close every batch of
// questions), after `answerDelay` (a terminal takes a moment).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/process/child_process.h"
#include "support/process/exit_status.h"
#include "support/process/timeouts.h"
#include "support/terminal/pty_child.h"
#include "support/terminal/terminal_settings.h"

struct TerminalAnswering {
  std::string deviceAttributes;   // the whole answer to CSI c; empty: none
  bool kittyGraphics = false;     // answers the kitty query OK
  std::string textAreaInPixels;   // the whole answer to CSI 14 t; empty: none
  std::chrono::milliseconds answerDelay{20};
  std::string sixelGeometry = {};     // the whole answer to CSI ? 2 ; 4 ; 0 S; empty: none
  std::string cellSizeInPixels = {};  // the whole answer to CSI 16 t; empty: none
};

struct AnsweringTerminalOptions {
  e2e::LaunchSpec launch;
  int rows = 25;
  int columns = 80;
  int pixelWidth = 0;  // as TIOCGWINSZ reports them; 0: not known
  int pixelHeight = 0;
  TerminalAnswering answering;
  // Once it has answered, the terminal takes no more output (its output is
  // stopped by flow control) until the program has ended.
  bool holdOutputAfterAnswering = false;
};

class AnsweringTerminal {
 public:
  explicit AnsweringTerminal(const AnsweringTerminalOptions& options);
  AnsweringTerminal(const AnsweringTerminal&) = delete;
  AnsweringTerminal& operator=(const AnsweringTerminal&) = delete;

  void sendKeys(std::string_view bytes) { child_->sendKeys(bytes); }
  void sendSignal(int signal) { child_->sendSignal(signal); }
  e2e::PtyChild& child() { return *child_; }
  // True once the output holds `text`, false at the deadline.
  bool waitForOutput(std::string_view text, e2e::Duration timeout = e2e::defaultTimeout);
  // True once `done` holds for the output so far, false at the deadline or
  // once the program has ended without it.
  bool waitUntil(const std::function<bool(const std::string&)>& done, e2e::Duration timeout = e2e::defaultTimeout);
  e2e::ExitStatus waitForExit(e2e::Duration timeout = e2e::defaultTimeout) { return child_->waitForExit(timeout); }

  const std::string& output() const { return child_->rawOutput(); }
  const std::string& errorOutput() const { return child_->errorOutput(); }
  // When the program asked CSI c.
  std::optional<e2e::Clock::time_point> deviceAttributesAskedAt() const { return askedAt_; }
  const e2e::TerminalSettings& settingsBeforeStart() const { return child_->settingsBeforeStart(); }
  const std::optional<e2e::TerminalSettings>& settingsAfterExit() const { return child_->settingsAfterExit(); }

 private:
  void answerQuestions();
  std::string answerTo(std::string_view question) const;

  TerminalAnswering answering_;
  bool holdOutputAfterAnswering_;
  std::size_t lookedAt_ = 0;  // output before this has been searched for questions
  std::string answers_;       // to the questions of the batch not yet closed
  std::optional<e2e::Clock::time_point> askedAt_;
  std::unique_ptr<e2e::PtyChild> child_;
};
