// The PC screen's picture: the text mode's cells in the colours of their
// attributes, the blinks, the cursor, the graphics mode's framebuffer, and
// the news of each change that the hosts redraw on.
#include "platform/pc_screen/pc_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "pc_screen_font.h"
#include "platform/pc_screen/text_colours.h"
#include "platform/video_adapter.h"

namespace {

constexpr std::uint8_t lowerHalfBlock = 0xDC;  // top 8 rows clear, bottom 8 lit

void write(PcScreen& screen, const std::string& bytes, std::uint8_t attribute = 0x07) {
  for (const char c : bytes) {
    screen.writeByte(static_cast<std::uint8_t>(c), attribute);
  }
}

// The palette index the picture shows at the pixel of cell (column, row).
std::uint8_t cellPixel(const IndexedPicture& picture, int column, int row, int x, int y) {
  return picture.at(column * cellWidth + x, row * cellHeight + y);
}

TEST(PcScreen, TextModeIsA640x400PictureInTheTextColours) {
  PcScreen screen;
  IndexedPicture picture;
  screen.paint(picture);
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 400);
  EXPECT_EQ(picture.palette[6].green, 0x55) << "brown, not dark yellow";
  EXPECT_EQ(picture.palette[14].blue, 0x55);
}

TEST(PcScreen, AttributesGiveForegroundBackgroundAndBlink) {
  const struct {
    std::uint8_t attribute;
    BlinkPhase phase;
    std::uint8_t ink, paper;  // what the lit and the clear pixels show
  } cases[] = {
      {0x0A, steadyPhase, 10, 0},
      {0x1E, steadyPhase, 14, 1},
      {0x9E, steadyPhase, 14, 1},               // blink bit: shown in its first half
      {0x9E, {true, false}, 1, 1},              // and hidden in the second
      {0x1E, {true, false}, 14, 1},             // no blink bit: always shown
      {0xF0, steadyPhase, 0, 7},                // background is three bits only
  };
  for (const auto& c : cases) {
    PcScreen screen;
    write(screen, std::string(1, static_cast<char>(lowerHalfBlock)), c.attribute);
    write(screen, "\r\n");  // the cursor away from the cell
    IndexedPicture picture;
    screen.paint(picture, c.phase);
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int{c.attribute});
    EXPECT_EQ(cellPixel(picture, 0, 0, 0, 0), c.paper);
    EXPECT_EQ(cellPixel(picture, 0, 0, 7, 15), c.ink);
  }
}

TEST(PcScreen, GlyphsComeFromTheFontRowByRow) {
  PcScreen screen;
  write(screen, "\xA4", 0x0F);  // Cyrillic small de, which has a descender
  IndexedPicture picture;
  screen.paint(picture);
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      const bool lit = (glyphRowBits(pcScreenFont, 0xA4, y) & (0x80 >> x)) != 0;
      ASSERT_EQ(cellPixel(picture, 0, 0, x, y), lit ? 15 : 0) << x << ", " << y;
    }
  }
}

TEST(PcScreen, TheCursorUnderlinesItsCellInTheCellsForegroundWhileShown) {
  PcScreen screen(0x1E);
  write(screen, "AB\r\nC", 0x0A);
  ASSERT_EQ(screen.text().cursorColumn(), 1);
  ASSERT_EQ(screen.text().cursorRow(), 1);
  IndexedPicture shown, hidden;
  screen.paint(shown, {true, true});
  screen.paint(hidden, {false, true});
  for (int x = 0; x < cellWidth; ++x) {
    EXPECT_EQ(cellPixel(shown, 1, 1, x, 13), 1) << "above the underline";
    EXPECT_EQ(cellPixel(shown, 1, 1, x, 14), 14);
    EXPECT_EQ(cellPixel(shown, 1, 1, x, 15), 14);
    EXPECT_EQ(cellPixel(hidden, 1, 1, x, 15), 1);
    EXPECT_EQ(cellPixel(shown, 2, 1, x, 15), 1) << "only under the cursor";
  }
}

// Whatever it repaints, the picture ends as a whole paint in the new phase.
TEST(PcScreen, ABlinkRepaintsOnlyWhatItChanges) {
  constexpr BlinkPhase cursorOn{true, true}, cursorOff{false, true}, charactersOff{true, false};
  const PictureArea cursorCell{1 * cellWidth, 1 * cellHeight, cellWidth, cellHeight};
  const PictureArea whole{0, 0, 640, 400};
  const struct {
    const char* what;
    std::uint8_t attribute;
    BlinkPhase from, to;
    PictureArea repainted;
  } cases[] = {
      {"the cursor goes", 0x0A, cursorOn, cursorOff, cursorCell},
      {"the cursor comes", 0x0A, cursorOff, cursorOn, cursorCell},
      {"the characters' phase, none blinking", 0x0A, cursorOn, charactersOff, {0, 0, 0, 0}},
      {"the characters' phase, some blinking", 0x8A, cursorOn, charactersOff, whole},
      {"both, none blinking", 0x0A, charactersOff, cursorOff, cursorCell},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PcScreen screen;
    write(screen, "AB\r\nC", c.attribute);
    IndexedPicture picture, expected;
    screen.paint(picture, c.from);
    EXPECT_EQ(screen.paintBlinkChange(picture, c.from, c.to), c.repainted);
    screen.paint(expected, c.to);
    EXPECT_EQ(picture.pixels, expected.pixels);
  }
}

TEST(PcScreen, GraphicsModeShowsTheFramebufferUntilItIsLeft) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  write(screen, "text");
  std::array<PaletteColour, 16> palette{};
  palette[9] = {1, 2, 3};
  ASSERT_TRUE(video.enterGraphics(palette));
  video.framebuffer().set(639, 479, 9);
  video.framebuffer().set(0, 0, 0x1C);  // only the low four bits are a colour
  IndexedPicture picture;
  screen.paint(picture);
  EXPECT_TRUE(screen.inGraphicsMode());
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  EXPECT_EQ(picture.at(639, 479), 9);
  EXPECT_EQ(picture.at(0, 0), 0x0C);
  EXPECT_EQ(picture.palette[9].blue, 3);

  video.leaveGraphics();
  screen.paint(picture);
  EXPECT_FALSE(screen.inGraphicsMode());
  EXPECT_EQ(picture.height, 400);
  EXPECT_EQ(screen.text().rowText(0), "") << "the text mode comes back empty";
  EXPECT_EQ(picture.palette[9].blue, 0xFF);
}

TEST(PcScreen, TellsOfEveryChangeOfThePictureAndOfNothingElse) {
  PcScreen screen;
  VideoAdapter video(screen, screen);
  int changes = 0;
  screen.whenPictureChanges([&changes] { ++changes; });
  const struct {
    const char* step;
    std::function<void()> action;
    int changes;
  } steps[] = {
      {"flush with nothing written", [&] { video.flush(); }, 0},
      {"write without flush", [&] { video.writeByte('A', 0x07); }, 0},
      {"flush after the write", [&] { video.flush(); }, 1},
      {"second flush", [&] { video.flush(); }, 0},
      {"clear", [&] { video.clearText(0x07); }, 1},
      {"enter graphics", [&] { ASSERT_TRUE(video.enterGraphics({})); }, 1},
      {"drawing", [&] { video.frameChanged(); }, 1},
      {"leave graphics, then clear", [&] { video.leaveGraphics(); }, 2},
  };
  for (const auto& step : steps) {
    changes = 0;
    step.action();
    EXPECT_EQ(changes, step.changes) << step.step;
  }
}

}  // namespace
