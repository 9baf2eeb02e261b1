#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

TerminalPlatform::TerminalPlatform(int inputFd, int outputFd)
    : session_(isatty(inputFd) ? std::optional<TerminalSession>(std::in_place, inputFd) : std::nullopt),
      screen_(outputFd, isatty(outputFd) ? ScreenOutput::terminal : ScreenOutput::plain),
      keyboard_(inputFd, session_ ? KeySource::terminal : KeySource::pipe, session_ ? &*session_ : nullptr) {}
