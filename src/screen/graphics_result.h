// The graphics library's result codes. A failed open leaves one of them in the
// driver number it was handed; the close answers notOpen when there is nothing
// to close.
#pragma once

#include <cstdint>

namespace graphicsResult {

inline constexpr std::int16_t ok = 0;
inline constexpr std::int16_t notOpen = -1;
inline constexpr std::int16_t notDetected = -2;
inline constexpr std::int16_t driverFileNotFound = -3;
inline constexpr std::int16_t invalidDriver = -4;
inline constexpr std::int16_t noMemory = -5;
// The driver's status when it cannot switch to the requested mode.
inline constexpr std::int16_t modeNotSet = -10;

}  // namespace graphicsResult
