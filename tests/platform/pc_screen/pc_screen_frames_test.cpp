// When a host of the PC screen paints a new frame: after the program changed
// the screen, when the text mode's blink moves on (the cursor's cell only),
// and otherwise not at all;
// in graphics mode nothing blinks, so the host may sleep until a change.
#include "platform/pc_screen/pc_screen_frames.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Painted = PcScreenFrames::Painted;

TEST(PcScreenFrames, PaintsAfterAChangeAndWhenTheBlinkMovesOnOnly) {
  PcScreen screen;
  PcScreenFrames frames(screen);
  EXPECT_EQ(frames.paintIfDue(), Painted::screenChanged) << "nothing was painted yet";
  screen.writeByte('7', 0x07);
  screen.flush();
  EXPECT_EQ(frames.paintIfDue(), Painted::screenChanged);
  EXPECT_EQ(frames.picture().width, 640);
  EXPECT_EQ(frames.paintedArea(), (PictureArea{0, 0, 640, 400}));

  // Until the blink moves on (at most one cursor phase, 115 ms), nothing
  // is due; then the blink alone, once.
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  Painted painted = Painted::nothing;
  while (painted == Painted::nothing && std::chrono::steady_clock::now() < deadline) {
    const auto wait = frames.untilBlinkChanges();
    ASSERT_TRUE(wait.has_value());
    EXPECT_LE(*wait, 115ms);
    painted = frames.paintIfDue();
  }
  EXPECT_EQ(painted, Painted::blinkOnly);
  EXPECT_EQ(frames.paintedArea(), (PictureArea{8, 0, 8, 16})) << "the cursor's cell, after the 7";
}

TEST(PcScreenFrames, GraphicsModeIsPaintedOnceAndNeverBlinks) {
  PcScreen screen;
  PcScreenFrames frames(screen);
  Framebuffer graphics;
  screen.enter(graphics, {});
  EXPECT_EQ(frames.paintIfDue(), Painted::screenChanged);
  EXPECT_EQ(frames.picture().height, 480);
  EXPECT_FALSE(frames.untilBlinkChanges().has_value());
  EXPECT_EQ(frames.paintedPhase(), steadyPhase);
  EXPECT_EQ(frames.paintIfDue(), Painted::nothing);
  screen.frameChanged();
  EXPECT_EQ(frames.paintIfDue(), Painted::screenChanged);
}

}  // namespace
