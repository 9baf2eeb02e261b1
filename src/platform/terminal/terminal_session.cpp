#include "platform/terminal/terminal_session.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

#include "platform/process/rescue.h"
#include "platform/terminal/terminal_colours.h"

namespace {

// Retried when a signal interrupts it: SIGCONT arrives exactly when a run
// that was stopped in the background takes the terminal back.
int setSettings(int fd, const termios& settings) {
  int result = 0;
  do {
    result = tcsetattr(fd, TCSANOW, &settings);
  } while (result != 0 && errno == EINTR);
  return result;
}

termios rawSettings(termios settings) {
  // No break, parity, CR or flow-control translation on input: Ctrl-S and
  // Ctrl-Q are keys of the line editor, and Enter must arrive as CR.
  settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // The output side stays as it was: other programs writing to the same
  // terminal (a `tee` beside the run) keep their line ends, and the screen
  // writer moves down a row in a way no output processing changes.
  // No echo, no line buffering, no signals from Ctrl-C / Ctrl-Z / Ctrl-\.
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd) : fd_(inputFd) {
  if (tcgetattr(fd_, &saved_) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  }
  enterRawMode();
}

TerminalSession::~TerminalSession() {
  forgetTerminalSettings();
  restoreSettings();
}

void TerminalSession::handleJobControl() {
  if (takeSuspendRequest()) {
    // The shell gets its terminal back as it was: settings, colours, cursor.
    resetScreenNow();
    restoreSettings();
    raise(SIGSTOP);
    // Running again: SIGCONT has arrived.
    takeContinued();
    enterRawMode();
    resendShownColours();
  } else if (takeContinued()) {
    // Stopped by a signal that cannot be caught (SIGSTOP); the shell may
    // have changed the settings meanwhile.
    enterRawMode();
  }
}

void TerminalSession::enterRawMode() {
  const termios raw = rawSettings(saved_);
  rememberTerminalSettings(fd_, saved_);
  if (setSettings(fd_, raw) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcsetattr");
  }
  int waiting = 0;
  typedBeforeRawMode_ = 0;
  if ((saved_.c_iflag & ICRNL) != 0 && ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    typedBeforeRawMode_ = static_cast<std::size_t>(waiting);
  }
}

std::size_t TerminalSession::takeBytesTypedBeforeRawMode() { return std::exchange(typedBeforeRawMode_, 0); }

// TCSANOW, not a draining mode: the output side never changed, and a terminal
// that has stopped reading must not hold up the end of the run. Typed-ahead
// input stays for whoever reads the terminal next.
void TerminalSession::restoreSettings() { setSettings(fd_, saved_); }
