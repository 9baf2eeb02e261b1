// The text mode's two blinks, as the display times them from its refresh of
// 70 frames a second: the cursor is shown for 8 frames and hidden for 8;
// characters whose attribute has the blink bit are shown for 16 frames and
// hidden for 16. Hosts ask for the phase at the time they draw and for the
// moment it next changes, so they redraw then and otherwise sleep.
#pragma once

#include <chrono>

struct BlinkPhase {
  bool cursorShown = true;
  bool blinkingCharactersShown = true;

  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// Both shown: the phase of a still picture (the recorder's, the tests').
inline constexpr BlinkPhase steadyPhase{};

// The phase at a time counted from when the display started.
BlinkPhase blinkPhaseAt(std::chrono::milliseconds sinceStart);
// The first time after `sinceStart` at which the phase is different.
std::chrono::milliseconds nextBlinkChange(std::chrono::milliseconds sinceStart);
