/*
 * Copies the bytes one by one between tmux's introducer and terminator, writing each ESC twice.
 */
#include "platform/terminal_graphics/multiplexer_passthrough.h"

std::string tmuxPassthrough(std::string_view sequence) {
  std::string out = "\x1bPtmux;";
  for (const char c : sequence) {
    if (c == '\x1b') {
      out += '\x1b';
    }
    out += c;
  }
  out += "\x1b\\";
  return out;
}
