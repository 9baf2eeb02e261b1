#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// The locale is asked only when a terminal is used, so piped runs never
// depend on it.
TerminalCharset charsetFor(bool inputIsTerminal, bool outputIsTerminal) {
  return inputIsTerminal || outputIsTerminal ? TerminalCharset::ofLocale() : TerminalCharset::utf8();
}

}  // namespace

TerminalPlatform::TerminalPlatform(int inputFd, int outputFd)
    : charset_(charsetFor(isatty(inputFd), isatty(outputFd))),
      session_(isatty(inputFd) ? std::optional<TerminalSession>(std::in_place, inputFd) : std::nullopt),
      screen_(outputFd, screenOutputFor(isatty(outputFd), std::getenv("TERM"), std::getenv("NO_COLOR")),
              isatty(outputFd) ? charset_ : TerminalCharset::utf8()),
      keyboard_(inputFd, session_ ? KeySource::terminal : KeySource::pipe, session_ ? &*session_ : nullptr,
                session_ ? charset_ : TerminalCharset::utf8()) {}
