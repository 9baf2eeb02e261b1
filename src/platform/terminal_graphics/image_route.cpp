/*
 * Settles the multiplexer from the environment first, then takes the first image kind that the
 * terminal's answers allow.
 */
#include "platform/terminal_graphics/image_route.h"

Multiplexer multiplexerOf(const TerminalEnvironment& environment) {
  // Tested before TERM, which can start with "screen" inside tmux too.
  if (environment.tmuxSet) {
    return Multiplexer::tmux;
  }
  if (environment.stySet || environment.term.starts_with("screen")) {
    return Multiplexer::screen;
  }
  return Multiplexer::none;
}

ImageRoute chooseImageRoute(const TerminalEnvironment& environment, const TerminalAnswers& answers) {
  const Multiplexer multiplexer = multiplexerOf(environment);
  if (multiplexer == Multiplexer::screen) {
    return {};
  }
  const bool inTmux = multiplexer == Multiplexer::tmux;
  // Kitty comes first, so a WezTerm that answered the kitty query is sent kitty graphics, not the
  // iTerm2 image.
  if (answers.kittyGraphics) {
    return {ImageKind::kitty, inTmux};
  }
  if (!inTmux && answers.deviceAttributes && (environment.termProgram == "iTerm.app" || environment.termProgram == "WezTerm")) {
    return {ImageKind::iterm, false};
  }
  if (answers.sixel) {
    return {ImageKind::sixel, false};
  }
  return {};
}
