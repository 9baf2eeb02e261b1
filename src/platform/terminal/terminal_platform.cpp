/*
 * Tests both descriptors for being a terminal and builds the signal handling, session, screen and
 * keyboard to match.
 */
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
    : TerminalPlatform(inputFd, outputFd, isatty(inputFd) != 0, isatty(outputFd) != 0) {}

// Members are initialised in declaration order, so raw mode is on before the keyboard asks for the
// bytes typed earlier. The keyboard keeps a pointer into session_, so the object must stay in
// place. With piped input and a terminal as output, the keyboard gets UTF-8 and the screen the
// locale's set.
TerminalPlatform::TerminalPlatform(int inputFd, int outputFd, bool inputIsTerminal, bool outputIsTerminal)
    : fatalSignals_(inputIsTerminal || outputIsTerminal ? std::optional<FatalSignalHandlers>(std::in_place)
                                                        : std::nullopt),
      charset_(charsetFor(inputIsTerminal, outputIsTerminal)),
      session_(inputIsTerminal ? std::optional<TerminalSession>(std::in_place, inputFd) : std::nullopt),
      screen_(outputFd, screenOutputFor(outputIsTerminal, std::getenv("TERM"), std::getenv("NO_COLOR")),
              outputIsTerminal ? charset_ : TerminalCharset::utf8()),
      keyboard_(inputFd, session_ ? KeySource::terminal : KeySource::pipe, session_ ? &*session_ : nullptr,
                session_ ? charset_ : TerminalCharset::utf8()) {}
