// How a run ends when the display server of its graphics window goes away,
// or the window is destroyed from outside: the same code and reason whether
// the end comes through the console's stop or, where nothing can unwind any
// more, straight from the window's error handlers. No stop of the program's
// own uses this code.
#pragma once

#include <string_view>

inline constexpr int displayLostExitCode = 253;
inline constexpr std::string_view displayLostReason = "the display of the graphics window went away";
