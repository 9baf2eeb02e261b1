// A program running on a pseudo-terminal of its own: the one child process
// that the pseudo-terminal harnesses (pty_session.h, answering_terminal.h)
// are built on.
//
// The child gets the pty's slave as standard input and output and as its
// controlling terminal; its standard error is a pipe, read separately, since
// messages written there after the terminal is restored must not be mixed
// with the screen (or, asked for, the terminal too, as in a shell).
// Everything the child writes to the terminal is kept as raw bytes and handed
// to the owner's listener as it is read.
//
// The harness keeps the slave open for the whole run, so the terminal's
// settings survive the child and can be compared with those it started with.
// The child makes progress only while its output is read, which pump() and
// every wait do, each against a deadline. A child still running at the end
// is killed.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/process/child_process.h"
#include "support/process/exit_status.h"
#include "support/process/timeouts.h"
#include "support/terminal/terminal_settings.h"

namespace e2e {

struct PtyChildOptions {
  LaunchSpec launch;
  int rows = 25;
  int columns = 80;
  int pixelWidth = 0;  // as TIOCGWINSZ reports them; 0: not known
  int pixelHeight = 0;
  // Typed on the terminal before the child starts: keys the terminal holds
  // for the program while its line discipline is still in its usual mode.
  std::string keysBeforeStart;
  // The child's standard error goes to the terminal too (errorOutput() then
  // stays empty).
  bool errorOnTerminal = false;
};

class PtyChild {
 public:
  // Each piece of what the child writes to the terminal, as it is read.
  using OutputListener = std::function<void(std::string_view)>;

  PtyChild(const PtyChildOptions& options, OutputListener listener);
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;
  ~PtyChild();

  // Bytes as the terminal sends them for keys ("\r" for Enter, "\x03" for
  // Ctrl-C), or a terminal's answers.
  void sendKeys(std::string_view bytes);
  void sendSignal(int signal);
  // The window's new size; the child gets SIGWINCH.
  void resize(int rows, int columns, int pixelWidth, int pixelHeight);
  // True once the child is stopped (SIGTSTP), false at the deadline or if it
  // ended instead.
  bool waitForStop(Duration timeout);
  // Stops the terminal's output by flow control, as XOFF or a held scroll
  // does: the child's writes wait, until the child has ended (the waits for
  // its end let the output go on then).
  void holdOutput();

  // Waits up to maxWaitMs for output of the child and takes in what came;
  // false if nothing came.
  bool pump(int maxWaitMs);
  // The child's end, if it has ended (looked at, not waited for).
  const std::optional<ExitStatus>& pollExit();
  // The child's end, once all it wrote is read; ExitStatus::timedOut() if it
  // is still running at the deadline (a later call may wait again).
  ExitStatus waitForExit(Duration timeout);
  // The same, but nothing the child writes is read until it has ended: a
  // terminal that has stopped reading its output.
  ExitStatus waitForExitWithoutReading(Duration timeout);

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
  pid_t pid() const { return child_; }
  // The bytes in the terminal's input that nobody has read: what a shell
  // would get once the child is gone.
  int unreadInputBytes() const;

 private:
  void readTerminalOutput();
  void readErrorOutput();

  OutputListener listener_;
  int master_ = -1;
  int slave_ = -1;
  bool outputHeld_ = false;
  int errorPipe_ = -1;
  pid_t child_ = -1;
  std::optional<ExitStatus> exit_;
  std::string rawOutput_;
  std::string errorOutput_;
  TerminalSettings settingsBeforeStart_;
  std::optional<TerminalSettings> settingsAfterExit_;
  std::string sttyBeforeStart_;
  std::string sttyAfterExit_;
};

}  // namespace e2e
