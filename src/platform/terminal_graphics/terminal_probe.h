// The questions put to the terminal when the graphics start, and its answers:
// the kitty graphics query (through tmux's passthrough under tmux), the text
// area in pixels (CSI 14 t), the cell size (CSI 16 t) and, last, the device
// attributes (CSI c), which every terminal answers in order after the others.
// The wait ends with that answer, or after `timeout` for a terminal that
// gives none; keys typed meanwhile stay with the keyboard for the line editor.
// The kitty query is wrapped in ESC 7 ... ESC 8 ESC [ K (cursor saved, put
// back, the rest of its line erased), so that a terminal that shows it as
// text leaves nothing of it.
#pragma once

#include <chrono>

#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/terminal_answers.h"

inline constexpr std::chrono::milliseconds terminalAnswerTimeout{200};

TerminalAnswers askTerminal(int outputFd, TerminalKeyboard& keyboard, Multiplexer multiplexer,
                            std::chrono::milliseconds timeout = terminalAnswerTimeout);
