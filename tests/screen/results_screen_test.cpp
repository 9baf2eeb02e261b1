// The results screen around its picture: the wait with the picture shown,
// values cut at the screen's edge, only the values changing with the currents,
// the text screen afterwards, and the stop without a driver. The picture
// itself is compared with the golden one (tests/e2e/results_screen_golden_test.cpp).
#include "screen/results_screen.h"

#include <gtest/gtest.h>

#include "runtime/program_stop.h"
#include "support/graphics_rig.h"
#include "support/pixels.h"
#include "support/real_values.h"
#include "support/test_driver.h"

namespace {

constexpr std::uint8_t green = 2;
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
  const Framebuffer& drawn(const Vector3& J = currents("0.5", "-1.25", "3")) {
    const int waitsBefore = keyboard.waits;
    drawResultsScreen(rig.graphics, variables, directory.string(), J, input);
    EXPECT_EQ(keyboard.waits, waitsBefore + 1);
    return *keyboard.atTheWait;
  }

  ScratchDirectory directory;
  GraphicsRig rig;
  GraphicsVariables variables;
  WaitingKeyboard keyboard{rig.video};
  TextHandle input{rig.io};
};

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
  ScratchDirectory empty;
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

}  // namespace
