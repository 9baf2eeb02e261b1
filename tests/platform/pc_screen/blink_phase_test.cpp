// The text mode's blink timing at a 70-frame refresh: the cursor toggles
// every 8 frames (8000/70 = 114.3 ms), blinking characters every 16 frames
// (228.6 ms); the next change is the first whole millisecond of the frame
// that toggles the cursor.
#include "platform/pc_screen/blink_phase.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(BlinkPhase, CursorAndCharactersToggleOnTheirFrames) {
  const struct {
    long ms;
    bool cursor, characters;
  } cases[] = {
      {0, true, true},     {114, true, true},   {115, false, true}, {228, false, true},
      {229, true, false},  {342, true, false},  {343, false, false}, {458, true, true},
  };
  for (const auto& c : cases) {
    const BlinkPhase phase = blinkPhaseAt(milliseconds(c.ms));
    EXPECT_EQ(phase.cursorShown, c.cursor) << c.ms << " ms";
    EXPECT_EQ(phase.blinkingCharactersShown, c.characters) << c.ms << " ms";
  }
}

TEST(BlinkPhase, NextChangeIsWhereThePhaseFirstDiffers) {
  const struct {
    long ms, next;
  } cases[] = {{0, 115}, {114, 115}, {115, 229}, {300, 343}, {457, 458}};
  for (const auto& c : cases) {
    EXPECT_EQ(nextBlinkChange(milliseconds(c.ms)).count(), c.next) << c.ms << " ms";
    const BlinkPhase before = blinkPhaseAt(milliseconds(c.next - 1));
    const BlinkPhase after = blinkPhaseAt(milliseconds(c.next));
    EXPECT_NE(before.cursorShown, after.cursorShown) << c.ms << " ms";
  }
}

}  // namespace
