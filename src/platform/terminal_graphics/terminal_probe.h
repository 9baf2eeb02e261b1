// The questions put to the terminal when the graphics start, and its answers:
// the kitty graphics query, the text area in pixels (CSI 14 t), the cell size
// (CSI 16 t) and, last, the device attributes (CSI c), which every terminal
// answers in order after the others. A terminal that offers sixel (and not
// kitty graphics) is then asked the largest sixel picture it shows and its
// colour registers (XTSMGRAPHICS), again closed by CSI c: only those are
// asked, since another terminal might take CSI ? ... S for a scroll.
//
// Under tmux the kitty query and the XTSMGRAPHICS questions go through its
// passthrough to the terminal outside, followed by a device status question
// (CSI 5 n), also passed through: tmux answers CSI c itself at once, and
// passes the outside terminal's answers back only later, the status answer
// last. There the wait ends when the outside terminal's last answers are in
// too, and the sixel questions follow only where they were.
//
// The wait ends with the last answers, or after the time-out for a terminal
// that gives none (longer for a remote session, whose answers take a round
// trip); keys typed meanwhile stay with the keyboard for the line editor. Answers
// that come later still are dropped by the keyboard (terminal_keyboard.h),
// until lateAnswersFor(timeout) after the questions.
//
// The kitty query is wrapped in ESC 7 ... ESC 8 ESC [ K (cursor saved, put
// back, the rest of its line erased), so that a terminal that shows it as
// text leaves nothing of it.
#pragma once

#include <chrono>

#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/terminal_answers.h"

inline constexpr std::chrono::milliseconds localAnswerTimeout{200};
inline constexpr std::chrono::milliseconds remoteAnswerTimeout{1000};

constexpr std::chrono::milliseconds lateAnswersFor(std::chrono::milliseconds timeout) { return 3 * timeout; }

TerminalAnswers askTerminal(int outputFd, TerminalKeyboard& keyboard, Multiplexer multiplexer,
                            std::chrono::milliseconds timeout);
