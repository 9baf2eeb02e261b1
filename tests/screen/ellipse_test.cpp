/*
 * Checks ellipses in three stages: the offsets that make up one quarter of an outline, arcs drawn
 * between two angles, and filled pie slices. The arc tests take some of their expected pixels from
 * ellipseQuarter, so they rely on the quarter tests at the top. Angles are in degrees,
 * counter-clockwise from the right. Offsets count upward from the centre while screen rows count
 * downward, and arcPixels converts between the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "screen/drawing_primitives.h"
#include "screen/ellipse_geometry.h"
#include "support/pixels.h"

namespace {

// The three colours have to differ, since the tests tell background, outline and inside apart by
// colour alone.
constexpr std::uint8_t paper = 7;
constexpr std::uint8_t ink = 1;
constexpr std::uint8_t fill = 4;

struct Radii {
  int x;
  int y;
};

void PrintTo(const Radii& r, std::ostream* os) { *os << r.x << "x" << r.y; }

class QuarterTest : public testing::TestWithParam<Radii> {};

// Checks the two ends, then each step between them, then that no row was left out.
TEST_P(QuarterTest, RunsFromTheTopToTheRightEndWithoutGaps) {
  const auto [rx, ry] = GetParam();
  const std::vector<Offset> quarter = ellipseQuarter(rx, ry);
  ASSERT_FALSE(quarter.empty());
  EXPECT_EQ(quarter.front(), (Offset{0, ry}));
  EXPECT_EQ(quarter.back(), (Offset{rx, 0}));
  // One flag for each height from 0 to ry, hence the + 1.
  std::vector<bool> rowSeen(static_cast<std::size_t>(ry) + 1, false);
  for (std::size_t i = 0; i < quarter.size(); ++i) {
    rowSeen[static_cast<std::size_t>(quarter[i].up)] = true;
    if (i > 0) {
      // Each step moves to a neighbouring pixel, right or down or both.
      const int right = quarter[i].right - quarter[i - 1].right;
      const int down = quarter[i - 1].up - quarter[i].up;
      // The last condition rejects a pixel listed twice in a row.
      EXPECT_TRUE(right >= 0 && right <= 1 && down >= 0 && down <= 1 && right + down > 0) << "step " << i;
    }
  }
  EXPECT_EQ(std::count(rowSeen.begin(), rowSeen.end(), false), 0);
}

// A zero radius flattens the quarter to a straight line: 0 by 5 runs down one column and 5 by 0
// along one row. For 0 by 0 the first and last offsets are the same, and since every step must
// move, the list has exactly one entry.
INSTANTIATE_TEST_SUITE_P(Radii, QuarterTest,
                         testing::Values(Radii{20, 40}, Radii{40, 20}, Radii{12, 12}, Radii{1, 1}, Radii{0, 5},
                                         Radii{5, 0}, Radii{0, 0}, Radii{300, 7}));

// For radius 5 the offset (2, 5) lies 5.39 from the centre and would pass, while (3, 5) lies at
// 5.83 and would not.
TEST(EllipseQuarter, PixelsLieWithinHalfAPixelOfTheTrueCircle) {
  for (const int r : {5, 12, 40, 200}) {
    for (const Offset p : ellipseQuarter(r, r)) {
      EXPECT_LE(std::abs(std::hypot(p.right, p.up) - r), 0.5) << "radius " << r << " at " << p.right << "," << p.up;
    }
  }
}

// The outline's pixels, relative to the centre, for an arc on an empty
// screen.
std::set<Point> arcPixels(int start, int end, int rx = 20, int ry = 40) {
  auto screen = blankScreen(paper);
  Canvas canvas{*screen};
  drawEllipticArc(canvas, Ellipse{200, 200, rx, ry}, ArcAngles{start, end}, ink);
  std::set<Point> relative;
  for (const auto& [x, y] : pixelsOf(*screen, ink)) {
    // Turns the rows round so that up is positive: screen point (200, 160) becomes (0, 40).
    relative.insert({x - 200, 200 - y});
  }
  return relative;
}

// The outline pixel of the quarter that lies closest to the middle of it, in
// the given quarter (0 = upper right, counting counter-clockwise).
Point middleOfQuarter(int quarterIndex, int rx = 20, int ry = 40) {
  Offset best{};
  // Larger than any distance from 45 degrees within a quarter, so the first offset is always
  // taken. On a tie the earlier offset stays.
  double bestDistance = 360;
  for (const Offset p : ellipseQuarter(rx, ry)) {
    if (const double d = std::abs(outlineAngle(p, rx, ry) - 45); d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  // The signs for quarters 0 to 3 are (+, +), (-, +), (-, -) and (+, -), with up positive.
  const int sx = quarterIndex == 0 || quarterIndex == 3 ? 1 : -1;
  const int sy = quarterIndex < 2 ? 1 : -1;
  return {sx * best.right, sy * best.up};
}

// Extreme points and quarter middles are listed apart because an arc includes its end points: 90
// to 180 draws both the top and the left extreme, but only the middle of quarter 1.
struct ArcCase {
  const char* what;
  int start;
  int end;
  std::array<bool, 4> extremes;  // right, top, left, bottom drawn
  std::array<bool, 4> quarters;  // the middles of the four quarters drawn
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.what; }

class ArcTest : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcTest, CoversTheAnglesFromStartCounterClockwiseToEnd) {
  const ArcCase& c = GetParam();
  const std::set<Point> pixels = arcPixels(c.start, c.end);
  // Matches the default radii, 20 by 40, of arcPixels and middleOfQuarter; all three have to
  // change together.
  const std::array<Point, 4> extremes = {Point{20, 0}, Point{0, 40}, Point{-20, 0}, Point{0, -40}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pixels.contains(extremes[i]), c.extremes[i]) << "extreme point " << i;
    EXPECT_EQ(pixels.contains(middleOfQuarter(static_cast<int>(i))), c.quarters[i]) << "quarter " << i;
  }
}

// An end below the start is reached by going on through 0, so 270 to 180 covers three quarters.
// Angles above 360 wrap, yet 0 to 360 must stay a full turn while 90 to 90 is one point. Reducing
// both angles modulo 360 before comparing them would lose that difference.
INSTANTIATE_TEST_SUITE_P(
    Angles, ArcTest,
    testing::Values(
        ArcCase{"0 to 90: the upper right quarter", 0, 90, {true, true, false, false}, {true, false, false, false}},
        ArcCase{"90 to 180", 90, 180, {false, true, true, false}, {false, true, false, false}},
        ArcCase{"270 to 180: through 0, the lower left quarter open", 270, 180, {true, true, true, true},
                {true, true, false, true}},
        ArcCase{"180 to 90: through 0, the upper left quarter open", 180, 90, {true, true, true, true},
                {true, false, true, true}},
        ArcCase{"0 to 360: the whole ellipse", 0, 360, {true, true, true, true}, {true, true, true, true}},
        ArcCase{"450 to 540: as 90 to 180", 450, 540, {false, true, true, false}, {false, true, false, false}},
        ArcCase{"90 to 90: the one point", 90, 90, {false, true, false, false}, {false, false, false, false}}));

TEST(DrawEllipticArc, IsAnOutlineOnly) {
  const std::set<Point> pixels = arcPixels(0, 360);
  EXPECT_FALSE(pixels.contains({0, 0}));
  // This point and the next lie on the axes inside the outline, where a radius line or a filling
  // would show.
  EXPECT_FALSE(pixels.contains({10, 0}));
  EXPECT_FALSE(pixels.contains({0, 30}));
  // Four mirrored quarters, sharing the four extreme points.
  EXPECT_EQ(pixels.size(), 4 * ellipseQuarter(20, 40).size() - 4);
}

// The start is (87, 25), from 86.6 and 25, and the end is (50, 43), from 50 and 43.3. Between them
// x falls as y rises, so all other pixels must lie in the box these two points span.
TEST(DrawEllipticArc, NonRightAnglesEndAtTheRoundedPointOfTheAngle) {
  const std::set<Point> pixels = arcPixels(30, 60, 100, 50);
  const Point start{static_cast<int>(std::lround(100 * std::cos(M_PI / 6))), 25};
  const Point end{50, static_cast<int>(std::lround(50 * std::sin(M_PI / 3)))};
  EXPECT_TRUE(pixels.contains(start));
  EXPECT_TRUE(pixels.contains(end));
  for (const auto& [x, y] : pixels) {
    EXPECT_TRUE(x >= end.first && x <= start.first && y >= start.second && y <= end.second) << x << "," << y;
  }
}

TEST(DrawEllipticArc, PartsOffTheScreenAreClipped) {
  auto screen = blankScreen(paper);
  Canvas canvas{*screen};
  drawEllipticArc(canvas, Ellipse{5, 5, 30, 30}, ArcAngles{0, 360}, ink);
  // Unclipped, the circle would span -25 to 35 on both axes.
  EXPECT_EQ(extentOf(*screen, ink), (Rect{0, 0, 35, 35}));
}

class PieSliceTest : public testing::Test {
 protected:
  std::unique_ptr<Framebuffer> screen = blankScreen(paper);
  Canvas canvas{*screen};
};

TEST_F(PieSliceTest, FullCircleIsAFilledDiscWithOutlineAndOneRadiusToAngleZero) {
  drawPieSlice(canvas, Ellipse{190, 262, 12, 12}, ArcAngles{0, 360}, fill, ink);
  // Disc of radius 12: x 178-202, y 250-274.
  EXPECT_EQ(extentOf(*screen, ink), (Rect{178, 250, 202, 274}));
  // One pixel inside the outline on each side, so the filling never replaces the edge.
  EXPECT_EQ(extentOf(*screen, fill), (Rect{179, 251, 201, 273}));
  for (int x = 190; x <= 202; ++x) {
    EXPECT_EQ(screen->at(x, 262), ink) << "radius to angle 0 at x = " << x;
  }
  EXPECT_EQ(screen->at(178, 262), ink);
  EXPECT_EQ(screen->at(190, 250), ink);
  // Directly left of the centre: the radius runs to the right only.
  EXPECT_EQ(screen->at(189, 262), fill);
  EXPECT_EQ(screen->at(190, 270), fill);
  EXPECT_EQ(screen->at(177, 262), paper);
  EXPECT_EQ(screen->at(179, 251), paper);  // a corner of the square round the disc
  // No hole between the outline and the inside in any row.
  for (int y = 250; y <= 274; ++y) {
    // Both scans move inward from the disc's outermost columns to the first painted pixel. They
    // end because each of these rows crosses the outline.
    int left = 178;
    while (screen->at(left, y) == paper) {
      ++left;
    }
    int right = 202;
    while (screen->at(right, y) == paper) {
      --right;
    }
    for (int x = left; x <= right; ++x) {
      EXPECT_NE(screen->at(x, y), paper) << x << "," << y;
    }
  }
}

TEST_F(PieSliceTest, QuarterFillsOnlyItsSectorWithBothRadiiOutlined) {
  drawPieSlice(canvas, Ellipse{300, 200, 30, 30}, ArcAngles{0, 90}, fill, ink);
  // The three points after this one mirror it into the other quarters, which must stay untouched.
  EXPECT_EQ(screen->at(310, 190), fill);  // inside the upper right quarter
  EXPECT_EQ(screen->at(290, 190), paper);
  EXPECT_EQ(screen->at(290, 210), paper);
  EXPECT_EQ(screen->at(310, 210), paper);
  for (int k = 0; k <= 30; ++k) {
    EXPECT_EQ(screen->at(300 + k, 200), ink) << "radius to 0 degrees";
    EXPECT_EQ(screen->at(300, 200 - k), ink) << "radius to 90 degrees";
  }
  // The filling stops short of both radii, in column 300 and row 200, and of the arc, which
  // reaches column 330 and row 170.
  EXPECT_EQ(*extentOf(*screen, fill), (Rect{301, 171, 329, 199}));
}

}  // namespace
