#include "platform/terminal/terminal_session.h"

#include <cerrno>
#include <csignal>
#include <system_error>

namespace {

termios rawSettings(termios settings) {
  // No break, parity, CR or flow-control translation on input: Ctrl-S and
  // Ctrl-Q are keys of the line editor, and Enter must arrive as CR.
  settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // The screen writer sends CR and LF itself.
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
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

TerminalSession::~TerminalSession() { restoreSettings(); }

void TerminalSession::handleJobControl() {
  if (takeSuspendRequest()) {
    restoreSettings();
    raise(SIGSTOP);
    // Running again: SIGCONT has arrived.
    takeContinued();
    enterRawMode();
  } else if (takeContinued()) {
    // Stopped by a signal that cannot be caught (SIGSTOP); the shell may
    // have changed the settings meanwhile.
    enterRawMode();
  }
}

void TerminalSession::enterRawMode() {
  const termios raw = rawSettings(saved_);
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    throw std::system_error(errno, std::generic_category(), "tcsetattr");
  }
}

void TerminalSession::restoreSettings() {
  // TCSADRAIN: output still on its way is sent in raw mode first; typed-ahead
  // input stays for whoever reads the terminal next.
  tcsetattr(fd_, TCSADRAIN, &saved_);
}
