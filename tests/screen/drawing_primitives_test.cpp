/*
 * Draws bars, lines and text on a blank 640 by 480 framebuffer and compares the pixels that took
 * the drawing colour with the ones geometry predicts. The tests paint through a Canvas but read
 * the framebuffer behind it, so clipping is judged by what reached the pixels. Expected sets come
 * from a simpler calculation in the test, from the glyph bits, or from the same line drawn without
 * a window. Rectangles include their right and bottom edges throughout.
 */
#include "screen/drawing_primitives.h"

#include <gtest/gtest.h>

#include "support/pixels.h"
#include "support/test_driver.h"

namespace {

// Has to differ from ink, because the tests recognise a drawing by its colour alone. Both values
// fit in four bits, so the canvas stores them unchanged.
constexpr std::uint8_t paper = 7;
constexpr std::uint8_t ink = 5;

// The corners go to fillBar as given and may be swapped; filled is the ordered rectangle expected
// on the screen, or nullopt when no pixel may change.
struct BarCase {
  const char* what;
  Rect corners;
  std::optional<Rect> filled;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description on a
// failure, so it has to stay in the same namespace as the type.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.what; }

class FillBarTest : public testing::TestWithParam<BarCase> {};

// The extent alone would accept a bar with holes, so the number of ink pixels must also equal the
// area.
TEST_P(FillBarTest, FillsExactlyTheClampedRectangle) {
  const BarCase& c = GetParam();
  auto screen = blankScreen(paper);
  Canvas canvas{*screen};
  fillBar(canvas, c.corners, ink);
  EXPECT_EQ(extentOf(*screen, ink), c.filled);
  if (c.filled) {
    // Both edges belong to the bar, hence the + 1: columns 10 to 30 are 21 and rows 20 to 25 are
    // 6, so 126 pixels.
    const auto width = static_cast<std::size_t>(c.filled->right - c.filled->left + 1);
    const auto height = static_cast<std::size_t>(c.filled->bottom - c.filled->top + 1);
    EXPECT_EQ(countOf(*screen, ink), width * height);
  }
}

// The first four cases name the same rectangle by different pairs of opposite corners. The cases
// wholly outside guard against clamping each edge on its own: that would turn columns -10 to -1
// into column 0 and paint a strip along the border.
INSTANTIATE_TEST_SUITE_P(
    CornersAndClipping, FillBarTest,
    testing::Values(BarCase{"top left then bottom right", {10, 20, 30, 25}, Rect{10, 20, 30, 25}},
                    BarCase{"bottom right then top left", {30, 25, 10, 20}, Rect{10, 20, 30, 25}},
                    BarCase{"top right then bottom left", {30, 20, 10, 25}, Rect{10, 20, 30, 25}},
                    BarCase{"bottom left then top right", {10, 25, 30, 20}, Rect{10, 20, 30, 25}},
                    BarCase{"one pixel", {5, 6, 5, 6}, Rect{5, 6, 5, 6}},
                    BarCase{"over the top left corner", {-5, -7, 3, 2}, Rect{0, 0, 3, 2}},
                    BarCase{"over the bottom right corner", {630, 470, 700, 900}, Rect{630, 470, 639, 479}},
                    BarCase{"one past the screen", {0, 0, 640, 480}, Rect{0, 0, 639, 479}},
                    BarCase{"wholly left", {-10, 5, -1, 9}, std::nullopt},
                    BarCase{"wholly right", {640, 5, 700, 9}, std::nullopt},
                    BarCase{"wholly above", {5, -9, 9, -1}, std::nullopt},
                    BarCase{"wholly below", {5, 480, 9, 490}, std::nullopt},
                    BarCase{"outside in both axes", {-9, 500, -1, 600}, std::nullopt}));

// The window cuts columns 50 to 150 down to 100 to 150, and rows 120 to 400 down to 120 to 149.
TEST(FillBar, ClampsToTheClippingWindowNotJustTheScreen) {
  auto screen = blankScreen(paper);
  Canvas canvas{*screen, Rect{100, 100, 199, 149}};
  fillBar(canvas, Rect{50, 120, 150, 400}, ink);
  EXPECT_EQ(extentOf(*screen, ink), (Rect{100, 120, 150, 149}));
  // Starts one column right of the window's last one, 199. Its own colour keeps it apart from the
  // first bar.
  fillBar(canvas, Rect{200, 100, 300, 149}, 3);
  EXPECT_TRUE(pixelsOf(*screen, 3).empty());
}

// 0x1C keeps 0x0C and 0xF3 keeps 0x03. Bar and line are both tried, so the cut has to hold for
// either way of drawing.
TEST(Canvas, OnlyTheLowFourBitsOfAColourReachThePixel) {
  auto screen = blankScreen(paper);
  Canvas canvas{*screen};
  fillBar(canvas, Rect{0, 0, 1, 1}, 0x1C);
  drawLine(canvas, 5, 5, 6, 5, 0xF3);
  EXPECT_EQ(screen->at(1, 1), 0x0C);
  EXPECT_EQ(screen->at(6, 5), 0x03);
}

struct LineCase {
  const char* what;
  int x1, y1, x2, y2;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class StraightLineTest : public testing::TestWithParam<LineCase> {};

// Horizontal, vertical and 45-degree lines have one right answer: the points
// (x1 + k sx, y1 + k sy) for k = 0 to the longer extent.
TEST_P(StraightLineTest, SetsThePointsFromEndToEnd) {
  const LineCase& c = GetParam();
  auto screen = blankScreen(paper);
  Canvas canvas{*screen};
  drawLine(canvas, c.x1, c.y1, c.x2, c.y2, ink);
  std::set<Point> expected;
  // From (190, 256) to (185, 261) n is 5, sx is -1 and sy is 1, which gives six points. For a
  // single point n and both steps are 0, and the loop still inserts that one pixel.
  const int n = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
  const int sx = (c.x2 > c.x1) - (c.x2 < c.x1);
  const int sy = (c.y2 > c.y1) - (c.y2 < c.y1);
  for (int k = 0; k <= n; ++k) {
    expected.insert({c.x1 + k * sx, c.y1 + k * sy});
  }
  EXPECT_EQ(pixelsOf(*screen, ink), expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, StraightLineTest,
                         testing::Values(LineCase{"rightward", 80, 80, 410, 80}, LineCase{"leftward", 410, 300, 80, 300},
                                         LineCase{"downward", 80, 80, 80, 300}, LineCase{"upward", 410, 300, 410, 80},
                                         LineCase{"down right", 190, 256, 195, 261},
                                         LineCase{"down left", 190, 256, 185, 261},
                                         LineCase{"up left", 113, 190, 108, 185}, LineCase{"a point", 7, 9, 7, 9}));

TEST(DrawLine, SlantedLineJoinsItsEndPointsWithoutGaps) {
  auto screen = blankScreen(paper);
  Canvas canvas{*screen};
  drawLine(canvas, 10, 10, 40, 21, ink);
  const auto pixels = pixelsOf(*screen, ink);
  EXPECT_EQ(pixels.size(), 31u);  // one pixel per column of the longer axis
  EXPECT_TRUE(pixels.contains({10, 10}));
  EXPECT_TRUE(pixels.contains({40, 21}));
  // At x = 25 the ideal row is 15.5, so rows 15 and 16 are both accepted. The size check above
  // rules out that both are set.
  for (int x = 10; x <= 40; ++x) {
    const double ideal = 10 + (x - 10) * 11.0 / 30.0;
    const auto column = std::count_if(pixels.begin(), pixels.end(), [&](Point p) {
      return p.first == x && std::abs(p.second - ideal) <= 0.5;
    });
    EXPECT_EQ(column, 1) << "x = " << x;
  }
}

// Shortening the line to the window before stepping along it could round some pixels to other
// rows. The expected set is therefore the full line's pixels, filtered by the window afterwards.
TEST(DrawLine, ClippedPixelsAreDroppedAndTheRestIsAsIfUnclipped) {
  const Rect window{100, 50, 400, 250};
  auto whole = blankScreen(paper);
  auto clipped = blankScreen(paper);
  Canvas wholeCanvas{*whole};
  Canvas clippedCanvas{*clipped, window};
  drawLine(wholeCanvas, -50, 10, 700, 300, ink);
  drawLine(clippedCanvas, -50, 10, 700, 300, ink);
  std::set<Point> expected;
  for (const Point& p : pixelsOf(*whole, ink)) {
    if (inside(p, window)) {
      expected.insert(p);
    }
  }
  // With nothing expected, a line that was never drawn would pass.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(pixelsOf(*clipped, ink), expected);
}

class DrawTextTest : public testing::Test {
 protected:
  std::unique_ptr<Framebuffer> screen = blankScreen(paper);
  // Built from *screen, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  Canvas canvas{*screen};
  Font8x8 font = boxFont();

  // The glyph's set pixels placed with its cell's top-left at (x, y), cut to
  // the screen.
  std::set<Point> glyphAt(char c, int x, int y) const {
    std::set<Point> points;
    for (int row = 0; row < glyphSize; ++row) {
      for (int column = 0; column < glyphSize; ++column) {
        const Point p{x + column, y + row};
        if (glyphPixel(font, static_cast<std::uint8_t>(c), row, column) &&
            inside(p, Rect{0, 0, screenWidth - 1, screenHeight - 1})) {
          points.insert(p);
        }
      }
    }
    return points;
  }
};

// The blank takes up columns 116 to 123 like any other character, which puts J at 124.
TEST_F(DrawTextTest, SetsOnlyGlyphPixelsInCellsEightPixelsApart) {
  drawText(canvas, 100, 50, "R1 J", font, ink);
  std::set<Point> expected = glyphAt('R', 100, 50);
  expected.merge(glyphAt('1', 108, 50));
  expected.merge(glyphAt('J', 124, 50));
  EXPECT_EQ(pixelsOf(*screen, ink), expected);
  // The blank's cell and the clear pixels inside glyphs keep their colour.
  EXPECT_EQ(screen->at(117, 50), paper);
  EXPECT_EQ(screen->at(101, 51), paper);
}

TEST_F(DrawTextTest, EmptyTextDrawsNothing) {
  drawText(canvas, 100, 50, "", font, ink);
  EXPECT_TRUE(pixelsOf(*screen, ink).empty());
}

TEST_F(DrawTextTest, CharactersAtTheEdgesShowOnlyTheirVisiblePart) {
  drawText(canvas, 628, 100, "ABC", font, ink);   // C starts at 644: not at all
  drawText(canvas, -3, 200, "D", font, ink);      // the left 3 columns cut off
  drawText(canvas, 300, 476, "E", font, ink);     // the bottom 4 rows cut off
  std::set<Point> expected = glyphAt('A', 628, 100);
  expected.merge(glyphAt('B', 636, 100));
  expected.merge(glyphAt('D', -3, 200));
  expected.merge(glyphAt('E', 300, 476));
  EXPECT_EQ(pixelsOf(*screen, ink), expected);
  // Column 639 belongs to B, whose cell runs from 636 to 643. Dropping partly visible characters
  // whole would end the text at 635.
  EXPECT_EQ(extentOf(*screen, ink)->right, 639);
}

}  // namespace
