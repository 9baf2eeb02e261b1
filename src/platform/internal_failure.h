// How a run ends on a failure of the machine rather than of the program: no
// memory, a thread or a descriptor that cannot be made, a terminal refusing
// its settings. No stop of the program's own uses this code.
#pragma once

#include <string_view>

inline constexpr int internalFailureExitCode = 252;
// Followed by what failed.
inline constexpr std::string_view internalFailureReason = "stopped by an internal failure: ";
