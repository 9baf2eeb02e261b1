// A program on a pseudo-terminal whose other side, the test's, answers the
// questions a terminal is asked the way one kind of terminal would: the
// device attributes (CSI c), the kitty graphics query, the text area and the
// cell in pixels (CSI 14 t, CSI 16 t), the sixel picture limit (CSI ? 2 ; 1 ;
// 0 S), the device status (CSI 5 n, always answered), or nothing at all; a
// question inside tmux's passthrough is answered as well. Everything the
// program writes is kept as raw bytes (no emulator: the pictures are decoded
// from them). The test can change the window's size, send signals and see
// what is left unread in the terminal's input when the program is gone.
//
// Answers go out in the order the questions were asked, together when the
// device attributes or the status are asked (which close every batch of
// questions), after `answerDelay` (a terminal takes a moment).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/support/child_process.h"
#include "e2e/support/exit_status.h"
#include "e2e/support/terminal_settings.h"
#include "e2e/support/timeouts.h"

struct TerminalAnswering {
  std::string deviceAttributes;   // the whole answer to CSI c; empty: none
  bool kittyGraphics = false;     // answers the kitty query OK
  std::string textAreaInPixels;   // the whole answer to CSI 14 t; empty: none
  std::chrono::milliseconds answerDelay{20};
  std::string sixelGeometry = {};     // the whole answer to CSI ? 2 ; 1 ; 0 S; empty: none
  std::string cellSizeInPixels = {};  // the whole answer to CSI 16 t; empty: none
};

struct AnsweringTerminalOptions {
  e2e::LaunchSpec launch;
  int rows = 25;
  int columns = 80;
  int pixelWidth = 0;  // as TIOCGWINSZ reports them; 0: not known
  int pixelHeight = 0;
  TerminalAnswering answering;
};

class AnsweringTerminal {
 public:
  explicit AnsweringTerminal(const AnsweringTerminalOptions& options);
  AnsweringTerminal(const AnsweringTerminal&) = delete;
  AnsweringTerminal& operator=(const AnsweringTerminal&) = delete;
  ~AnsweringTerminal();

  void sendKeys(std::string_view bytes);
  // The window's new size; the program gets SIGWINCH.
  void resize(int rows, int columns, int pixelWidth, int pixelHeight);
  void sendSignal(int signal);
  // True once the program is stopped (SIGTSTP), false at the deadline.
  bool waitForStop(e2e::Duration timeout = e2e::defaultTimeout);
  pid_t pid() const { return child_; }
  // True once the output holds `text`, false at the deadline.
  bool waitForOutput(std::string_view text, e2e::Duration timeout = e2e::defaultTimeout);
  // True once `done` holds for the output so far, false at the deadline or
  // once the program has ended without it.
  bool waitUntil(const std::function<bool(const std::string&)>& done, e2e::Duration timeout = e2e::defaultTimeout);
  e2e::ExitStatus waitForExit(e2e::Duration timeout = e2e::defaultTimeout);

  const std::string& output() const { return output_; }
  const std::string& errorOutput() const { return errorOutput_; }
  // When the program asked CSI c, and when the output first held a text.
  std::optional<e2e::Clock::time_point> deviceAttributesAskedAt() const { return askedAt_; }
  const e2e::TerminalSettings& settingsBeforeStart() const { return settingsBefore_; }
  const std::optional<e2e::TerminalSettings>& settingsAfterExit() const { return settingsAfter_; }
  // The terminal's settings now (while the program is stopped, say).
  e2e::TerminalSettings currentSettings() const { return e2e::TerminalSettings::of(slave_); }
  // The bytes in the terminal's input that nobody has read: what the shell
  // would get once the program is gone.
  int unreadInputBytes() const;

 private:
  void pump(int maxWaitMs);
  void answerQuestions();
  std::string answerTo(std::string_view question) const;

  AnsweringTerminalOptions options_;
  int master_ = -1;
  int slave_ = -1;
  int errorPipe_ = -1;
  pid_t child_ = -1;
  std::optional<e2e::ExitStatus> exit_;
  std::string output_;
  std::string errorOutput_;
  std::size_t lookedAt_ = 0;  // output before this has been searched for questions
  std::string answers_;       // to the questions of the batch not yet closed
  std::optional<e2e::Clock::time_point> askedAt_;
  e2e::TerminalSettings settingsBefore_;
  std::optional<e2e::TerminalSettings> settingsAfter_;
};
