// A stop's message on the PC screen: at the cursor, light grey, a bare line
// feed ending the line as CR LF does; in graphics mode on the graphics screen.
#include "platform/pc_screen/stop_message.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pc_screen/pc_screen.h"

namespace {

TEST(StopMessage, IsWrittenAtTheCursorInLightGreyWithBareLineFeedsAsLineEnds) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  video.writeByte('>', 0x0A);
  showStopMessage(video, "Runtime error 106 at 1A2B:0035.\r\nmesh3: two\nlines\n");
  EXPECT_EQ(screen.text().rowText(0), ">Runtime error 106 at 1A2B:0035.");
  EXPECT_EQ(screen.text().rowText(1), "mesh3: two");
  EXPECT_EQ(screen.text().rowText(2), "lines");
  EXPECT_EQ(screen.text().cell(1, 0).attribute, 0x07);
  EXPECT_EQ(screen.text().cursorColumn(), 0);
  EXPECT_EQ(screen.text().cursorRow(), 3);
}

TEST(StopMessage, CyrillicOfTheMessageIsShownInCp866) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  showStopMessage(video, "mesh3: '\u0436' typed\n");
  EXPECT_EQ(screen.text().rowText(0), "mesh3: '\xA6' typed");
}

TEST(StopMessage, InGraphicsModeGoesOntoTheGraphicsScreen) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  ASSERT_TRUE(video.enterGraphics({}));
  showStopMessage(video, "^C");
  const auto& pixels = video.framebuffer().pixels;
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t colour) { return colour == 0x07; }));
  EXPECT_EQ(screen.text().rowText(0), "") << "not on the hidden text screen";
}

}  // namespace
