// Every terminal control sequence this platform uses, in one place.
//
// Written to the terminal (none at all when TERM is dumb):
//   ESC [ fg ; bg m   SGR colours of a text attribute: foreground 30-37 for
//                     the PC's colours 0-7, 90-97 for the bright colours 8-15;
//                     background 40-47 for colours 0-7 (black is painted,
//                     not left to the terminal's theme). The terminal's colour
//                     numbers have red and blue swapped against the PC's
//                     (PC 1 blue is SGR 34, PC 4 red is SGR 31). Blink is not
//                     shown. None with NO_COLOR.
//   ESC [ 0 m         SGR reset, on the way out, and before the clear that
//                     follows the graphics (the terminal's own colours then)
//   ESC [ 2 J         erase the whole screen (in the current background)
//   ESC [ H           cursor to row 1, column 1
//   ESC [ ? 25 h      show the cursor, on the way out
//   ESC D             index: down a row in the same column, scrolling at the
//                     bottom (the PC's LF; a LF itself may become CR LF in
//                     the terminal's output processing, which stays on)
//   CR, BS, BEL       carriage return, cursor one column left, beep
//
// Read from the terminal (all decoded to keys without a character code,
// except the lone Esc):
//   ESC [ params final  CSI keys: arrows ESC [ A-D, Home/End ESC [ H/F,
//                       Insert/Delete/PgUp/PgDn/F5-F12 ESC [ n ~, and their
//                       modified forms ESC [ 1 ; m A
//   ESC [ [ A-E         F1-F5 of the Linux console
//   ESC O x             SS3 keys: F1-F4 ESC O P-S, arrows in application mode
//   ESC x               Alt together with the key x
//   ESC alone           the Esc key, when nothing follows within 50 ms
#pragma once

#include <string_view>

namespace escape_sequences {

inline constexpr std::string_view resetAttributes = "\x1b[0m";
inline constexpr std::string_view eraseScreen = "\x1b[2J";
inline constexpr std::string_view cursorHome = "\x1b[H";
inline constexpr std::string_view showCursor = "\x1b[?25h";
inline constexpr std::string_view resetAttributesAndShowCursor = "\x1b[0m\x1b[?25h";
inline constexpr std::string_view downOneRow = "\x1b" "D";

// How long a lone Esc waits for the rest of a sequence.
inline constexpr int escapeTimeoutMilliseconds = 50;

}  // namespace escape_sequences
