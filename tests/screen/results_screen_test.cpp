#include "screen/results_screen.h"

#include <gtest/gtest.h>

#include "driver_directory.h"
#include "runtime/program_stop.h"
#include "screen/ellipse_geometry.h"
#include "screen/graphics_rig.h"
#include "screen/pixels.h"
#include "screen/test_driver.h"
#include "support/real_values.h"

namespace {

constexpr std::uint8_t blue = 1;
constexpr std::uint8_t green = 2;
constexpr std::uint8_t lightGreen = 10;
constexpr std::uint8_t lightRed = 12;
constexpr std::uint8_t white = 15;

// The console input at the final wait: it keeps a copy of the screen as it is
// while the program waits, then delivers the Enter.
class WaitingKeyboard final : public TextDevice {
 public:
  explicit WaitingKeyboard(VideoAdapter& video) : video_(video) {}

  std::uint16_t read(std::span<std::uint8_t> buffer, std::size_t& count) override {
    ++waits;
    atTheWait = std::make_unique<Framebuffer>(video_.framebuffer());
    buffer[0] = '\r';
    buffer[1] = '\n';
    count = 2;
    return 0;
  }
  std::uint16_t write(std::span<const std::uint8_t>) override { return 0; }
  std::uint16_t close() override { return 0; }

  int waits = 0;
  std::unique_ptr<Framebuffer> atTheWait;

 private:
  VideoAdapter& video_;
};

Vector3 currents(const char* j1, const char* j2, const char* j3) {
  Vector3 J;
  J(1) = realFromText(j1);
  J(2) = realFromText(j2);
  J(3) = realFromText(j3);
  return J;
}

class ResultsScreenTest : public testing::Test {
 protected:
  ResultsScreenTest() {
    directory.write("EGAVGA.BGI", testDriverImage());
    attachDevice(input, keyboard, HandleState::reading);
  }

  // The screen while the program waits for Enter.
  const Framebuffer& drawn(const Vector3& J, const std::string& driverDirectory) {
    const int waitsBefore = keyboard.waits;
    drawResultsScreen(rig.graphics, variables, driverDirectory, J, input);
    EXPECT_EQ(keyboard.waits, waitsBefore + 1);
    return *keyboard.atTheWait;
  }
  const Framebuffer& drawn(const Vector3& J = currents("0.5", "-1.25", "3")) { return drawn(J, directory.string()); }

  TemporaryDirectory directory;
  GraphicsRig rig;
  GraphicsVariables variables;
  WaitingKeyboard keyboard{rig.video};
  TextHandle input{rig.io};
};

TEST_F(ResultsScreenTest, NothingIsDrawnOutsideTheCircuitAndTheValues) {
  const Framebuffer& screen = drawn();
  const Rect circuit{70, 70, 420, 300};
  const Rect values{480, 100, 639, 147};
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      if (!inside({x, y}, circuit) && !inside({x, y}, values)) {
        ASSERT_EQ(screen.at(x, y), white) << x << "," << y;
      }
    }
  }
}

struct Segment {
  Point from;
  Point to;
};

TEST_F(ResultsScreenTest, WiresAreBlueWhereNoBlockOrDiscCoversThem) {
  const Framebuffer& screen = drawn();
  const Segment visible[] = {
      {{80, 80}, {99, 80}},     {{171, 80}, {209, 80}},   {{281, 80}, {410, 80}},   // top, between R1 and R2
      {{80, 300}, {410, 300}},                                                      // bottom
      {{80, 80}, {80, 154}},    {{80, 226}, {80, 300}},                             // left, around R3
      {{190, 80}, {190, 154}},  {{190, 226}, {190, 249}}, {{190, 275}, {190, 300}}, // R4 and E1
      {{300, 80}, {300, 105}},  {{300, 131}, {300, 154}}, {{300, 226}, {300, 300}}, // E2 and R5
      {{410, 80}, {410, 154}},  {{410, 226}, {410, 300}},                           // right, around R6
  };
  for (const auto& [from, to] : visible) {
    for (int x = from.first, y = from.second;; x += (x < to.first), y += (y < to.second)) {
      EXPECT_EQ(screen.at(x, y), blue) << x << "," << y;
      if (x == to.first && y == to.second) {
        break;
      }
    }
  }
}

struct Block {
  const char* label;
  Rect area;
  Point labelAt;
};

TEST_F(ResultsScreenTest, BlocksHideTheirWiresAndHoldTheirLabels) {
  const Framebuffer& screen = drawn();
  const Block blocks[] = {{"R1", {100, 70, 170, 90}, {128, 78}},  {"R2", {210, 70, 280, 90}, {238, 78}},
                          {"R3", {70, 155, 90, 225}, {73, 185}},  {"R4", {180, 155, 200, 225}, {183, 185}},
                          {"R5", {290, 155, 310, 225}, {293, 185}}, {"R6", {400, 155, 420, 225}, {403, 185}}};
  for (const Block& block : blocks) {
    const Rect cells{block.labelAt.first, block.labelAt.second, block.labelAt.first + 15, block.labelAt.second + 7};
    EXPECT_TRUE(inside({cells.left, cells.top}, block.area) && inside({cells.right, cells.bottom}, block.area))
        << block.label;
    for (int y = block.area.top - 1; y <= block.area.bottom + 1; ++y) {
      for (int x = block.area.left - 1; x <= block.area.right + 1; ++x) {
        const std::uint8_t pixel = screen.at(x, y);
        if (!inside({x, y}, block.area)) {
          EXPECT_NE(pixel, lightRed) << block.label << " spills at " << x << "," << y;
        } else if (inside({x, y}, cells)) {
          EXPECT_TRUE(pixel == lightRed || pixel == blue) << block.label << " at " << x << "," << y;
        } else {
          EXPECT_EQ(pixel, lightRed) << block.label << " at " << x << "," << y;
        }
      }
    }
    // The test font's glyphs are boxes: the label fills its two cells' outline.
    EXPECT_EQ(screen.at(cells.left, cells.top), blue) << block.label;
    EXPECT_EQ(screen.at(cells.right, cells.bottom), blue) << block.label;
  }
}

TEST_F(ResultsScreenTest, SourcesAreBlueDiscsWithLightGreenArrowsPointingUp) {
  const Framebuffer& screen = drawn();
  struct Source {
    Point centre;
    Rect extent;
    std::vector<Segment> arrow;
  };
  const Source sources[] = {
      {{190, 262}, {178, 250, 202, 274}, {{{190, 256}, {190, 269}}, {{190, 256}, {195, 261}}, {{190, 256}, {185, 261}}}},
      {{300, 118}, {288, 106, 312, 130}, {{{300, 112}, {300, 124}}, {{300, 112}, {295, 117}}, {{300, 112}, {305, 117}}}},
  };
  for (const Source& source : sources) {
    std::set<Point> arrow;
    for (const auto& [from, to] : source.arrow) {
      const int n = std::max(std::abs(to.first - from.first), std::abs(to.second - from.second));
      for (int k = 0; k <= n; ++k) {
        arrow.insert({from.first + k * ((to.first > from.first) - (to.first < from.first)),
                      from.second + k * ((to.second > from.second) - (to.second < from.second))});
      }
    }
    std::set<Point> greenPixels;
    std::optional<Rect> disc;
    // Two pixels round the disc; the label and the blocks lie further out.
    for (int y = source.centre.second - 14; y <= source.centre.second + 14; ++y) {
      for (int x = source.centre.first - 14; x <= source.centre.first + 14; ++x) {
        const std::uint8_t pixel = screen.at(x, y);
        if (pixel == lightGreen) {
          greenPixels.insert({x, y});
        }
        if (pixel == lightGreen || (pixel == blue && x != source.centre.first)) {
          disc = disc ? Rect{std::min(disc->left, x), std::min(disc->top, y), std::max(disc->right, x),
                             std::max(disc->bottom, y)}
                      : Rect{x, y, x, y};
        }
      }
    }
    EXPECT_EQ(greenPixels, arrow);
    EXPECT_EQ(disc, source.extent);
    EXPECT_EQ(screen.at(source.centre.first + 6, source.centre.second), blue);  // the radius line is blue on blue
  }
}

TEST_F(ResultsScreenTest, LoopArcsRunThreeQuartersWithTheArrowheadAtTheLeftmostPoint) {
  const Framebuffer& screen = drawn();
  // The outline pixel nearest the middle of the lower left quarter.
  Offset middle{};
  for (const Offset p : ellipseQuarter(20, 40)) {
    if (std::abs(outlineAngle(p, 20, 40) - 45) < std::abs(outlineAngle(middle, 20, 40) - 45)) {
      middle = p;
    }
  }
  for (const int x : {133, 243, 353}) {
    EXPECT_EQ(screen.at(x, 230), blue) << "lowest point of the arc at " << x;
    EXPECT_EQ(screen.at(x + 20, 190), blue) << "rightmost point";
    EXPECT_EQ(screen.at(x, 150), blue) << "top";
    EXPECT_EQ(screen.at(x - 20, 190), blue) << "leftmost point";
    EXPECT_EQ(screen.at(x - middle.right, 190 + middle.up), white) << "the open quarter";
    EXPECT_EQ(screen.at(x + middle.right, 190 + middle.up), blue) << "the lower right quarter";
    for (int k = 0; k <= 5; ++k) {
      EXPECT_EQ(screen.at(x - 20 - k, 190 - k), blue) << "left side of the arrowhead";
      EXPECT_EQ(screen.at(x - 20 + k, 190 - k), blue) << "right side of the arrowhead";
    }
    EXPECT_EQ(screen.at(x, 190), white) << "the arc is not filled";
  }
}

TEST_F(ResultsScreenTest, SourceLabelsStandLeftOfTheirDiscs) {
  const Framebuffer& screen = drawn();
  for (const Rect cells : {Rect{160, 260, 175, 267}, Rect{270, 115, 285, 122}}) {
    std::optional<Rect> label;
    for (int y = cells.top - 2; y <= cells.bottom + 2; ++y) {
      for (int x = cells.left - 2; x <= cells.right + 1; ++x) {
        if (screen.at(x, y) == blue) {
          label = label ? Rect{std::min(label->left, x), std::min(label->top, y), std::max(label->right, x),
                               std::max(label->bottom, y)}
                        : Rect{x, y, x, y};
        }
      }
    }
    EXPECT_EQ(label, cells);
  }
}

TEST_F(ResultsScreenTest, ValuesStartAtX520AndANegativeOneIsOneCellLonger) {
  const Framebuffer& screen = drawn(currents("1.5", "-1.5", "12.25"));
  // "J1 = " takes x 480-519; "1.50" four cells more, "-1.50" five, "12.25" five.
  const Rect expected[] = {{480, 100, 551, 107}, {480, 120, 559, 127}, {480, 140, 559, 147}};
  const Rect line[] = {{470, 95, 639, 112}, {470, 115, 639, 132}, {470, 135, 639, 152}};
  for (int j = 0; j < 3; ++j) {
    std::optional<Rect> text;
    for (int y = line[j].top; y <= line[j].bottom; ++y) {
      for (int x = line[j].left; x <= line[j].right; ++x) {
        if (screen.at(x, y) == green) {
          text = text ? Rect{std::min(text->left, x), std::min(text->top, y), std::max(text->right, x),
                             std::max(text->bottom, y)}
                      : Rect{x, y, x, y};
        } else {
          EXPECT_EQ(screen.at(x, y), white) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(text, expected[j]) << "J" << j + 1;
    // The blank after "=" sets nothing: x 512-519.
    EXPECT_EQ(screen.at(512, line[j].top + 5), white);
    EXPECT_EQ(screen.at(520, expected[j].top), green);
  }
}

TEST_F(ResultsScreenTest, AValueTooLongForTheScreenIsCutAtItsRightEdge) {
  // 1e30 with two decimals is 33 characters: it would end at x = 783.
  const Framebuffer& screen = drawn(currents("1", "1", "1e30"));
  EXPECT_EQ(screen.at(639, 140), green);
  EXPECT_EQ(screen.at(639, 147), green);
  // Nothing wraps round to the left or onto the next line.
  for (int y = 148; y < screenHeight; ++y) {
    for (int x = 430; x < screenWidth; ++x) {
      ASSERT_EQ(screen.at(x, y), white) << x << "," << y;
    }
  }
}

TEST_F(ResultsScreenTest, SameCurrentsGiveTheSameScreenOtherCurrentsDifferOnlyInTheValues) {
  const Framebuffer first = drawn(currents("0.5", "-1.25", "3"));
  const Framebuffer again = drawn(currents("0.5", "-1.25", "3"));
  const Framebuffer other = drawn(currents("7", "0.01", "-2"));
  EXPECT_EQ(first.pixels, again.pixels);
  EXPECT_NE(first.pixels, other.pixels);
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      if (first.at(x, y) != other.at(x, y)) {
        ASSERT_TRUE(inside({x, y}, Rect{520, 100, 639, 147})) << x << "," << y;
      }
    }
  }
}

TEST_F(ResultsScreenTest, AfterTheWaitTheTextScreenComesBackEmpty) {
  rig.text.writeByte('J', 0x0A);
  drawn();
  EXPECT_FALSE(rig.graphics.isOpen());
  EXPECT_FALSE(rig.display.inGraphicsMode());
  EXPECT_EQ(rig.text.screenText(), "");
  EXPECT_EQ(variables.driverNumber, 9);
  EXPECT_EQ(variables.modeNumber, 2);
}

TEST_F(ResultsScreenTest, WithoutADriverTheFirstDrawingStopsBeforeAnyWait) {
  TemporaryDirectory empty;
  CurrentDirectoryChange change(empty.path());
  variables.driverNumber = 123;
  try {
    drawResultsScreen(rig.graphics, variables, empty.string(), currents("1", "2", "3"), input);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 1);
  }
  EXPECT_EQ(rig.consoleDevice.written, "BGI Error: Graphics not initialized (use InitGraph)\r\n");
  EXPECT_EQ(variables.driverNumber, -3);
  EXPECT_EQ(keyboard.waits, 0);
  EXPECT_EQ(rig.display.timesEntered(), 0);
}

TEST_F(ResultsScreenTest, WithTheBuildsDriverLabelsStayInsideTheirCells) {
  const Framebuffer& screen = drawn(currents("-0.07", "1.5", "100"), builtDriverDirectory);
  // Every blue pixel of a resistor block belongs to its label's two cells.
  const std::pair<Rect, Rect> blocksAndCells[] = {
      {{100, 70, 170, 90}, {128, 78, 143, 85}},     {{210, 70, 280, 90}, {238, 78, 253, 85}},
      {{70, 155, 90, 225}, {73, 185, 88, 192}},     {{180, 155, 200, 225}, {183, 185, 198, 192}},
      {{290, 155, 310, 225}, {293, 185, 308, 192}}, {{400, 155, 420, 225}, {403, 185, 418, 192}}};
  for (const auto& [block, cells] : blocksAndCells) {
    int labelPixels = 0;
    for (int y = block.top; y <= block.bottom; ++y) {
      for (int x = block.left; x <= block.right; ++x) {
        if (screen.at(x, y) == blue) {
          EXPECT_TRUE(inside({x, y}, cells)) << x << "," << y;
          ++labelPixels;
        }
      }
    }
    EXPECT_GT(labelPixels, 0);
  }
  EXPECT_GT(countOf(screen, green), 0u);
}

}  // namespace
