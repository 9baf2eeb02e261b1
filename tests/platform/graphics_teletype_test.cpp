/*
 * Writes bytes through VideoAdapter in graphics mode and checks the pixels they leave. The fixture
 * first fills the framebuffer with one known colour, so that untouched pixels differ from those
 * drawn as background. No test asks for the cursor's position: it is inferred from the cell where
 * the next glyph lands.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_graphics_display.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/video_adapter.h"
#include "teletype_font.h"

namespace {

// Must differ from 0, the cell background, and from 0x0A, the ink the tests write with, or
// untouched pixels could pass for drawn ones.
constexpr std::uint8_t paintedBefore = 3;

class GraphicsTeletypeTest : public testing::Test {
 protected:
  GraphicsTeletypeTest() {
    video.enterGraphics({});
    // Comes after enterGraphics, so the fill stands whatever entering the mode does to the pixels.
    video.framebuffer().pixels.fill(paintedBefore);
  }

  void write(const std::string& bytes, std::uint8_t attribute = 0x1A) {
    for (const char c : bytes) {
      video.writeByte(static_cast<std::uint8_t>(c), attribute);
    }
  }

  // Whether the 8x16 cell at (column, row) shows the glyph: its pixels in the
  // colour, each glyph row twice, everything else colour 0.
  testing::AssertionResult showsGlyph(int column, int row, char glyph, std::uint8_t colour) {
    const Framebuffer& screen = video.framebuffer();
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool set = glyphPixel(teletypeFont, static_cast<std::uint8_t>(glyph), y / 2, x);
        const std::uint8_t expected = set ? colour : 0;
        const std::uint8_t actual = screen.at(column * 8 + x, row * 16 + y);
        if (actual != expected) {
          return testing::AssertionFailure() << "cell " << column << "," << row << " pixel " << x << "," << y
                                             << " is " << int{actual} << ", not " << int{expected};
        }
      }
    }
    return testing::AssertionSuccess();
  }

  // text and display are declared before video, which is constructed from them.
  TextCellScreen text;
  HeadlessGraphicsDisplay display;
  VideoAdapter video{text, display};
};

TEST_F(GraphicsTeletypeTest, DrawsEachCharacterInAWholeCellOfDoubledRows) {
  // Of attribute 0x1A only the low four bits, 0x0A, show up as ink; the background bits are
  // ignored and clear pixels become 0.
  write("R1", 0x1A);
  EXPECT_TRUE(showsGlyph(0, 0, 'R', 0x0A));
  EXPECT_TRUE(showsGlyph(1, 0, '1', 0x0A));
  // x = 16 is the first pixel of column 2 and y = 16 the first of row 1, just past the cells
  // drawn.
  EXPECT_EQ(video.framebuffer().at(16, 0), paintedBefore);
  EXPECT_EQ(video.framebuffer().at(0, 16), paintedBefore);
  EXPECT_EQ(display.frameCount(), 2);
  EXPECT_EQ(text.screenText(), "");  // the text screen is not written in graphics mode
}

TEST_F(GraphicsTeletypeTest, ControlCodesMoveTheCursor) {
  write("AB\rC");    // CR: back to column 0
  EXPECT_TRUE(showsGlyph(0, 0, 'C', 0x0A));
  EXPECT_TRUE(showsGlyph(1, 0, 'B', 0x0A));
  write("\nD");      // LF: one row down, same column
  EXPECT_TRUE(showsGlyph(1, 1, 'D', 0x0A));
  // After D the cursor is in column 2, so two steps back reach column 0.
  write("\b\bE");    // BS: one column left each, not past column 0
  EXPECT_TRUE(showsGlyph(0, 1, 'E', 0x0A));
  write("\r\b\bF");
  EXPECT_TRUE(showsGlyph(0, 1, 'F', 0x0A));
}

TEST_F(GraphicsTeletypeTest, BellChangesNoPixel) {
  write("J");
  const Framebuffer before = video.framebuffer();
  write("\a");
  EXPECT_EQ(video.framebuffer().pixels, before.pixels);
  // K landing in column 1 shows that the bell did not move the cursor either.
  write("K");
  EXPECT_TRUE(showsGlyph(1, 0, 'K', 0x0A));
}

TEST_F(GraphicsTeletypeTest, WrapsAfterTheEightiethColumn) {
  write(std::string(80, '='));
  write("-");
  EXPECT_TRUE(showsGlyph(79, 0, '=', 0x0A));
  EXPECT_TRUE(showsGlyph(0, 1, '-', 0x0A));
}

TEST_F(GraphicsTeletypeTest, ALineFeedOnTheLastRowScrollsThePictureUp) {
  write("R");
  // 480 lines make 30 rows of 16, so 29 line feeds reach the last row without scrolling.
  write(std::string(29, '\n'));
  write("E");  // row 29, the last, column 1
  EXPECT_TRUE(showsGlyph(1, 29, 'E', 0x0A));
  write("\n2");
  EXPECT_TRUE(showsGlyph(1, 28, 'E', 0x0A));
  EXPECT_TRUE(showsGlyph(2, 29, '2', 0x0A));
  const Framebuffer& screen = video.framebuffer();
  EXPECT_EQ(screen.at(0, 463), paintedBefore);
  for (int y = 464; y < 480; ++y) {
    EXPECT_EQ(screen.at(100, y), 0) << "new bottom row at y = " << y;
  }
  EXPECT_EQ(screen.at(0, 0), paintedBefore);  // R's cell moved off the top
}

}  // namespace
