// Which kind of image the terminal is sent, if any, and whether it goes
// through tmux's passthrough: a pure choice from the environment and the
// terminal's answers.
//
//   kitty graphics   the terminal answered the kitty query (under tmux: the
//                    query went through the passthrough and the answer came
//                    back, so the passthrough is on)
//   iTerm2 image     TERM_PROGRAM is iTerm.app or WezTerm, outside a multiplexer,
//                    and the terminal answered at all
//   sixel            the device attributes include 4 (under tmux: tmux's own,
//                    which draws sixel itself)
//   none             otherwise, and always under screen, which passes neither
//                    the images nor their answers
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal_graphics/terminal_answers.h"

enum class ImageKind : std::uint8_t { none, sixel, kitty, iterm };

enum class Multiplexer : std::uint8_t { none, tmux, screen };

struct TerminalEnvironment {
  std::string term;         // TERM
  std::string termProgram;  // TERM_PROGRAM
  bool tmuxSet = false;     // TMUX is set
  bool stySet = false;      // STY is set (screen)
  bool xtermVersionSet = false;  // XTERM_VERSION is set (xterm itself)
};

struct ImageRoute {
  ImageKind kind = ImageKind::none;
  bool throughTmux = false;
  bool operator==(const ImageRoute&) const = default;
};

Multiplexer multiplexerOf(const TerminalEnvironment& environment);
ImageRoute chooseImageRoute(const TerminalEnvironment& environment, const TerminalAnswers& answers);
