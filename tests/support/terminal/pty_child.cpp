/*
 * Starts one program on a fresh pseudo-terminal and drives it from the master side. The
 * constructor records the terminal's settings before the spawn; from then on pump() takes in what
 * reaches the master and the error pipe, and waitForStop() and waitForExit() call it in short
 * slices so that they can look at the child in between. The child's end is collected once and kept
 * in exit_, which afterwards guards the calls that use the pid. The first waitForExit() that sees
 * the end takes the final settings, then reads the rest of the output.
 */
#include "support/terminal/pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace e2e {
namespace {

// Once the child has ended, its last output may still be on its way through
// the terminal; the harness reads until the terminal has been quiet this long.
constexpr int settleMs = 100;
// The longest sleep before a wait looks at the child again; a child that stops makes nothing
// readable, so poll() alone would not notice it.
constexpr int pumpSliceMs = 20;

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// The read loops here end when read() fails with EAGAIN; on a blocking descriptor they would hang
// once the data ran out.
void setNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) throwErrno("fcntl");
}

// The master side does not block: a full terminal is waited on a slice at a
// time.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, pumpSliceMs);
        continue;
      }
      throwErrno("write to the terminal");
    }
    // A write may take only a part: if 4 of 10 bytes went, the next round offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

winsize windowSize(int rows, int columns, int pixelWidth, int pixelHeight) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_xpixel = static_cast<unsigned short>(pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(pixelHeight);
  return size;
}

// Resets the caller's descriptor to -1, so closing twice does no harm and pump() can tell that the
// error pipe is gone.
void closeIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

PtyChild::PtyChild(const PtyChildOptions& options, OutputListener listener) : listener_(std::move(listener)) {
  winsize size = windowSize(options.rows, options.columns, options.pixelWidth, options.pixelHeight);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) < 0) throwErrno("openpty");
  // The child is to hold the terminal only as the streams handed to it below, not through these
  // descriptors, which exec closes.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  setNonBlocking(master_);
  // Taken before the spawn, since the child may change the settings as soon as it runs.
  settingsBeforeStart_ = TerminalSettings::of(slave_);
  sttyBeforeStart_ = sttyReport(slave_);

  int errorEnds[2];
  if (pipe2(errorEnds, O_CLOEXEC) < 0) throwErrno("pipe2");
  errorPipe_ = errorEnds[0];
  setNonBlocking(errorPipe_);

  if (!options.keysBeforeStart.empty()) sendKeys(options.keysBeforeStart);
  try {
    child_ = spawnChild(options.launch,
                        ChildStreams{slave_, slave_, options.errorOnTerminal ? slave_ : errorEnds[1], true});
  } catch (...) {
    // No destructor runs for a constructor that throws, so the descriptors are closed here.
    close(errorEnds[1]);
    closeIfOpen(errorPipe_);
    closeIfOpen(slave_);
    closeIfOpen(master_);
    throw;
  }
  // While this copy of the write end stayed open, the pipe would never report its end and
  // waitForExit() would read on until its deadline.
  close(errorEnds[1]);
}

PtyChild::~PtyChild() {
  // Once exit_ is set the child has been reaped and its pid may belong to another process.
  if (child_ > 0 && !exit_) killAndReap(child_);
  closeIfOpen(errorPipe_);
  closeIfOpen(slave_);
  closeIfOpen(master_);
}

void PtyChild::sendKeys(std::string_view bytes) { writeAll(master_, bytes); }

void PtyChild::sendSignal(int signal) {
  if (!exit_ && kill(child_, signal) < 0) throwErrno("kill");
}

void PtyChild::resize(int rows, int columns, int pixelWidth, int pixelHeight) {
  const winsize size = windowSize(rows, columns, pixelWidth, pixelHeight);
  if (ioctl(master_, TIOCSWINSZ, &size) < 0) throwErrno("TIOCSWINSZ");
}

bool PtyChild::waitForStop(Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    // If the child ended instead, this call reaps it, so the status has to be kept in exit_: it
    // cannot be asked for a second time.
    if (!exit_ && waitpid(child_, &status, WUNTRACED | WNOHANG) == child_) {
      if (WIFSTOPPED(status)) return true;
      exit_ = ExitStatus::fromWaitStatus(status);
    }
    if (exit_ || millisecondsUntil(deadline) == 0) return false;
    pump(std::min(pumpSliceMs, millisecondsUntil(deadline)));
  }
}

int PtyChild::unreadInputBytes() const {
  // In canonical mode only whole lines would count; a shell's line editor
  // reads every byte.
  termios settings{};
  if (tcgetattr(slave_, &settings) != 0) return -1;
  termios byteByByte = settings;
  byteByByte.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  // TCSANOW keeps the unread input, which TCSAFLUSH would throw away before it is counted.
  tcsetattr(slave_, TCSANOW, &byteByByte);
  int waiting = -1;
  if (ioctl(slave_, FIONREAD, &waiting) != 0) waiting = -1;
  tcsetattr(slave_, TCSANOW, &settings);
  return waiting;
}

void PtyChild::readTerminalOutput() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      const std::string_view chunk(buffer, static_cast<std::size_t>(n));
      // Stored before the listener runs, so rawOutput() already includes the chunk; the view
      // itself is valid only during the call.
      rawOutput_ += chunk;
      listener_(chunk);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;  // EAGAIN: nothing more for now
  }
}

void PtyChild::readErrorOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(errorPipe_, buffer, sizeof buffer);
    if (n > 0) {
      errorOutput_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) closeIfOpen(errorPipe_);  // every writer has gone
    return;
  }
}

bool PtyChild::pump(int maxWaitMs) {
  pollfd fds[2] = {{master_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
  const nfds_t count = errorPipe_ >= 0 ? 2 : 1;
  const int ready = poll(fds, count, maxWaitMs);
  if (ready <= 0) return false;
  if (fds[0].revents != 0) readTerminalOutput();
  // Any event counts, not just POLLIN: the pipe's end may come as POLLHUP alone, and only the read
  // that returns 0 closes errorPipe_.
  if (count == 2 && fds[1].revents != 0) readErrorOutput();
  return true;
}

const std::optional<ExitStatus>& PtyChild::pollExit() {
  if (!exit_) exit_ = pollChildExit(child_);
  return exit_;
}

ExitStatus PtyChild::waitForExitWithoutReading(Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!pollExit()) {
    const int left = millisecondsUntil(deadline);
    if (left == 0) return ExitStatus::timedOut();
    poll(nullptr, 0, std::min(pumpSliceMs, left));
  }
  // exit_ is set by now, so this call only takes the settings and reads the waiting output, with
  // the full timeout counted afresh.
  return waitForExit(timeout);
}

void PtyChild::holdOutput() {
  if (tcflow(slave_, TCOOFF) != 0) throwErrno("tcflow");
  outputHeld_ = true;
}

ExitStatus PtyChild::waitForExit(Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!pollExit()) {
    if (millisecondsUntil(deadline) == 0) return ExitStatus::timedOut();
    pump(std::min(pumpSliceMs, millisecondsUntil(deadline)));
  }
  // Output goes on before the final reading, so that a process still writing to the terminal can
  // finish.
  if (outputHeld_) {
    tcflow(slave_, TCOON);
    outputHeld_ = false;
  }
  // Also marks the final reading as done: a later call skips it and returns the same status.
  if (!settingsAfterExit_) {
    settingsAfterExit_ = TerminalSettings::of(slave_);
    sttyAfterExit_ = sttyReport(slave_);
    // Each piece of output starts a new quiet period: if some comes after 30 ms, another 100 ms
    // must pass in silence. The error pipe must also have lost its last writer; a background
    // process that keeps it open holds the loop until the deadline.
    while (millisecondsUntil(deadline) > 0 && (pump(std::min(settleMs, millisecondsUntil(deadline))) || errorPipe_ >= 0)) {
    }
  }
  return *exit_;
}

}  // namespace e2e
