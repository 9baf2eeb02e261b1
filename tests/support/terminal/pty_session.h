// A program running on a pseudo-terminal of its own (pty_child.h), watched
// through a terminal emulator: everything the child writes to the terminal
// is fed to the emulator, whose replies go back as terminal input.
//
// All waiting happens inside the calls below, each with a deadline; the child
// makes progress only while the session pumps its output, which every wait
// does.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/process/child_process.h"
#include "support/process/exit_status.h"
#include "support/process/timeouts.h"
#include "support/terminal/pty_child.h"
#include "support/terminal/terminal_emulator.h"
#include "support/terminal/terminal_settings.h"

namespace e2e {

struct PtyOptions {
  LaunchSpec launch;
  int rows = 25;
  int columns = 80;
  // Shown on the emulator before the child starts, as earlier output would be.
  std::string screenBeforeStart;
  // Typed on the terminal before the child starts: keys the terminal holds
  // for the program while its line discipline is still in its usual mode.
  std::string keysBeforeStart;
  // The child's standard error goes to the terminal too, as in a shell
  // (errorOutput() then stays empty).
  bool errorOnTerminal = false;
};

class PtySession {
 public:
  explicit PtySession(const PtyOptions& options);
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Bytes as the terminal sends them for keys ("\r" for Enter, "\x03" for Ctrl-C).
  void sendKeys(std::string_view bytes) { child_->sendKeys(bytes); }
  void sendSignal(int signal) { child_->sendSignal(signal); }
  // Stops the terminal's output (pty_child.h).
  void holdOutput() { child_->holdOutput(); }

  // True once the condition holds on the screen, false at the deadline.
  bool waitUntil(const std::function<bool(const TerminalEmulator&)>& condition, Duration timeout = defaultTimeout);
  // Looks in screenText(): rows with their trailing blanks removed, each
  // ended by '\n', so a text may span rows but cannot end in a blank.
  bool waitForText(std::string_view text, Duration timeout = defaultTimeout);
  // The child's end, once all it wrote is read; ExitStatus::timedOut() if it
  // is still running at the deadline (a later call may wait again).
  ExitStatus waitForExit(Duration timeout = defaultTimeout) { return child_->waitForExit(timeout); }
  // The same, but nothing the child writes is read until it has ended: a
  // terminal that has stopped reading its output.
  ExitStatus waitForExitWithoutReading(Duration timeout = defaultTimeout) {
    return child_->waitForExitWithoutReading(timeout);
  }

  const TerminalEmulator& screen() const { return emulator_; }
  const std::string& rawOutput() const { return child_->rawOutput(); }
  const std::string& errorOutput() const { return child_->errorOutput(); }
  const TerminalSettings& settingsBeforeStart() const { return child_->settingsBeforeStart(); }
  // The terminal's settings at this moment, while the child may still run.
  TerminalSettings settingsNow() const { return child_->settingsNow(); }
  // Read from the terminal right after the child ended; empty before that.
  const std::optional<TerminalSettings>& settingsAfterExit() const { return child_->settingsAfterExit(); }
  // What `stty -a` reports for the terminal, before the start and right after
  // the child ended (empty before that).
  const std::string& sttyBeforeStart() const { return child_->sttyBeforeStart(); }
  const std::string& sttyAfterExit() const { return child_->sttyAfterExit(); }
  // The child's process id, for looking at it in /proc while it runs.
  pid_t pid() const { return child_->pid(); }

 private:
  // The emulator is made first, so that it has what went before the child;
  // its replies go to the child's terminal.
  TerminalEmulator emulator_;
  std::unique_ptr<PtyChild> child_;
};

}  // namespace e2e
