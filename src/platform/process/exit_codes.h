// How a run ends when something other than the program itself stops it: the
// exit codes and the words of those ends. No stop of the program's own uses
// these codes.
#pragma once

#include <string_view>

// The display server of the graphics window went away, or the window was
// destroyed from outside: the same code and reason whether the end comes
// through the console's stop or, where nothing can unwind any more, straight
// from the window's error handlers.
inline constexpr int displayLostExitCode = 253;
inline constexpr std::string_view displayLostReason = "the display of the graphics window went away";

// A failure of the machine rather than of the program: no memory, a thread or
// a descriptor that cannot be made, a terminal refusing its settings.
inline constexpr int internalFailureExitCode = 252;
// Followed by what failed.
inline constexpr std::string_view internalFailureReason = "stopped by an internal failure: ";
