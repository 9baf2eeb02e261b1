/*
 * Plays the terminal at the master end of a pseudo-terminal while the program under test runs as a
 * child on the slave end. The waiting methods are built on pump(), which collects output and
 * passes it to answerQuestions() to reply to the queries in it, so a query is answered only while
 * pump() runs. Standard error has a pipe of its own and stays out of the screen output. Settings
 * are taken before the child starts and again in waitForExit(), for comparison.
 */
#include "terminal_graphics/support/answering_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace {

constexpr int settleMs = 100;

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// The master end does not block, so a full queue gives EAGAIN; the rest is tried again after a
// wait of up to 20 ms. A partial write drops only the bytes that were taken.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 20);
      continue;
    }
    if (n < 0) throwErrno("write to the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Reads until nothing is left, which needs a descriptor that does not block: on another, the last
// read would hang.
void readAvailable(int& fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;  // nothing more for now, or the other end is gone
  }
}

}  // namespace

AnsweringTerminal::AnsweringTerminal(const AnsweringTerminalOptions& options) : options_(options) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_xpixel = static_cast<unsigned short>(options.pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(options.pixelHeight);
  // The slave end stays open here after the child has its copies, so that its settings can still
  // be read once the child has ended.
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) < 0) throwErrno("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  settingsBefore_ = e2e::TerminalSettings::of(slave_);
  int errorEnds[2];
  if (pipe2(errorEnds, O_CLOEXEC) < 0) throwErrno("pipe2");
  errorPipe_ = errorEnds[0];
  fcntl(errorPipe_, F_SETFL, fcntl(errorPipe_, F_GETFL) | O_NONBLOCK);
  child_ = e2e::spawnChild(options.launch, e2e::ChildStreams{slave_, slave_, errorEnds[1], true});
  close(errorEnds[1]);
}

AnsweringTerminal::~AnsweringTerminal() {
  if (child_ > 0 && !exit_) e2e::killAndReap(child_);
  for (int fd : {errorPipe_, slave_, master_}) {
    if (fd >= 0) close(fd);
  }
}

void AnsweringTerminal::sendKeys(std::string_view bytes) { writeAll(master_, bytes); }

void AnsweringTerminal::sendSignal(int signal) { kill(child_, signal); }

void AnsweringTerminal::pump(int maxWaitMs) {
  pollfd fds[2] = {{master_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
  // The error pipe comes second, so a count of 1 leaves it out.
  if (poll(fds, errorPipe_ >= 0 ? 2 : 1, maxWaitMs) <= 0) return;
  if (fds[0].revents != 0) readAvailable(master_, output_);
  if (errorPipe_ >= 0 && fds[1].revents != 0) readAvailable(errorPipe_, errorOutput_);
  answerQuestions();
}

// A device attributes request (ESC [ c) closes a batch: the questions seen before it are answered
// first and its own answer comes last, so a program that reads that one knows nothing more will
// follow. Until such a request turns up, earlier questions are only remembered in the flags.
void AnsweringTerminal::answerQuestions() {
  for (;;) {
    // The questions are searched for a whole sequence at a time; one cut in
    // two by a read is found on the next pump.
    const std::size_t kitty = output_.find("\x1b_Ga=q", lookedAt_);
    const std::size_t textArea = output_.find("\x1b[14t", lookedAt_);
    const std::size_t attributes = output_.find("\x1b[c", lookedAt_);
    // A question after the attributes request belongs to the next batch and is found on the next
    // pass.
    if (kitty != std::string::npos && (attributes == std::string::npos || kitty < attributes)) {
      kittyAsked_ = true;
    }
    if (textArea != std::string::npos && (attributes == std::string::npos || textArea < attributes)) {
      textAreaAsked_ = true;
    }
    if (attributes == std::string::npos) {
      return;
    }
    // Steps over the three bytes of ESC [ c: found at 40, the next search starts at 43.
    lookedAt_ = attributes + 3;
    askedAt_ = e2e::Clock::now();
    std::this_thread::sleep_for(options_.answering.answerDelay);
    std::string answers;
    if (kittyAsked_ && options_.answering.kittyGraphics) answers += "\x1b_Gi=31;OK\x1b\\";
    if (textAreaAsked_) answers += options_.answering.textAreaInPixels;
    answers += options_.answering.deviceAttributes;
    kittyAsked_ = textAreaAsked_ = false;
    writeAll(master_, answers);
    // Suspends output on the terminal once, after the first answers are written; waitForExit()
    // resumes it.
    if (options_.holdOutputAfterAnswering && !outputHeld_) {
      if (tcflow(slave_, TCOOFF) != 0) throwErrno("tcflow");
      outputHeld_ = true;
    }
  }
}

bool AnsweringTerminal::waitForOutput(std::string_view text, e2e::Duration timeout) {
  return waitUntil([text](const std::string& output) { return output.find(text) != std::string::npos; }, timeout);
}

bool AnsweringTerminal::waitUntil(const std::function<bool(const std::string&)>& done, e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  while (!done(output_)) {
    const int left = e2e::millisecondsUntil(deadline);
    if (left == 0) return false;
    if (exit_) {
      return false;  // ended, and everything it wrote has been read
    }
    // Waits in slices of at most 20 ms, so that a child which ends without writing is noticed
    // soon.
    pump(std::min(left, 20));
    // One more pump picks up what the child wrote just before it ended. done() then sees that
    // output before exit_ ends the wait.
    if ((exit_ = e2e::pollChildExit(child_))) {
      pump(settleMs);
    }
  }
  return true;
}

e2e::ExitStatus AnsweringTerminal::waitForExit(e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  while (!exit_) {
    if (auto status = e2e::pollChildExit(child_)) {
      exit_ = status;
      break;
    }
    const int left = e2e::millisecondsUntil(deadline);
    if (left == 0) return e2e::ExitStatus::timedOut();
    pump(std::min(left, 20));
  }
  // Output still held must flow again before the pumping below can collect it.
  if (outputHeld_) {
    tcflow(slave_, TCOON);
    outputHeld_ = false;
  }
  // Keeps pumping for 100 ms after the exit, so that late output is read and the settings are
  // taken last.
  const auto quietUntil = e2e::Clock::now() + std::chrono::milliseconds(settleMs);
  while (e2e::millisecondsUntil(quietUntil) > 0) pump(20);
  settingsAfter_ = e2e::TerminalSettings::of(slave_);
  return *exit_;
}
