// A program running on a pseudo-terminal of its own, watched through a
// terminal emulator.
//
// The child gets the pty's slave as standard input and output and as its
// controlling terminal; its standard error is a pipe, read separately, since
// messages written there after the terminal is restored must not be mixed
// with the screen. Everything the child writes to the terminal is kept as raw
// bytes and fed to the emulator, whose replies go back as terminal input.
//
// The harness keeps the slave open for the whole session, so the terminal's
// settings survive the child and can be compared with those it started with.
// All waiting happens inside the calls below, each with a deadline; the child
// makes progress only while the session pumps its output, which every wait
// does. A child still running when the session ends is killed.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "e2e/support/child_process.h"
#include "e2e/support/exit_status.h"
#include "e2e/support/terminal_emulator.h"
#include "e2e/support/terminal_settings.h"
#include "e2e/support/timeouts.h"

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
  ~PtySession();

  // Bytes as the terminal sends them for keys ("\r" for Enter, "\x03" for Ctrl-C).
  void sendKeys(std::string_view bytes);
  void sendSignal(int signal);
  // Stops the terminal's output by flow control, as XOFF or a held scroll
  // does: the child's writes wait, until the child has ended (the waits for
  // its end let the output go on then).
  void holdOutput();

  // True once the condition holds on the screen, false at the deadline.
  bool waitUntil(const std::function<bool(const TerminalEmulator&)>& condition, Duration timeout = defaultTimeout);
  // Looks in screenText(): rows with their trailing blanks removed, each
  // ended by '\n', so a text may span rows but cannot end in a blank.
  bool waitForText(std::string_view text, Duration timeout = defaultTimeout);
  // The child's end, once all it wrote is read; ExitStatus::timedOut() if it
  // is still running at the deadline (a later call may wait again).
  ExitStatus waitForExit(Duration timeout = defaultTimeout);
  // The same, but nothing the child writes is read until it has ended: a
  // terminal that has stopped reading its output.
  ExitStatus waitForExitWithoutReading(Duration timeout = defaultTimeout);

  const TerminalEmulator& screen() const { return *emulator_; }
  const std::string& rawOutput() const { return rawOutput_; }
  const std::string& errorOutput() const { return errorOutput_; }
  const TerminalSettings& settingsBeforeStart() const { return settingsBeforeStart_; }
  // The terminal's settings at this moment, while the child may still run.
  TerminalSettings settingsNow() const { return TerminalSettings::of(slave_); }
  // Read from the terminal right after the child ended; empty before that.
  const std::optional<TerminalSettings>& settingsAfterExit() const { return settingsAfterExit_; }
  // What `stty -a` reports for the terminal, before the start and right after
  // the child ended (empty before that).
  const std::string& sttyBeforeStart() const { return sttyBeforeStart_; }
  const std::string& sttyAfterExit() const { return sttyAfterExit_; }
  // The child's process id, for looking at it in /proc while it runs.
  pid_t pid() const { return child_; }

 private:
  // Waits up to maxWaitMs for output of the child and takes in what came;
  // false if nothing came.
  bool pump(int maxWaitMs);
  void readTerminalOutput();
  void readErrorOutput();

  int master_ = -1;
  int slave_ = -1;
  bool outputHeld_ = false;
  int errorPipe_ = -1;
  pid_t child_ = -1;
  std::optional<ExitStatus> exit_;
  std::unique_ptr<TerminalEmulator> emulator_;
  std::string rawOutput_;
  std::string errorOutput_;
  TerminalSettings settingsBeforeStart_;
  std::optional<TerminalSettings> settingsAfterExit_;
  std::string sttyBeforeStart_;
  std::string sttyAfterExit_;
};

}  // namespace e2e
