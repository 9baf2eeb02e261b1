// The built mesh3 with its results window when something outside goes wrong
// or is tight: another client destroys the window, the display server goes
// away right after the Enter that opens the window, the piped keys run out
// while the window waits, no thread can be created, the desktop has no room
// for the window and its title bar at the largest scale. Each ends with its
// documented code and message and the terminal as it was found.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/sample_desktop.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/framing_window_manager.h"
#include "support/x_server/virtual_desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::ExitStatus;

const std::string displayLostMessage = "mesh3: the display of the graphics window went away\n";

using WindowFailure = SampleDesktop;

bool drawn(const RgbPicture& picture) { return !picture.allBlack(); }

TEST_F(WindowFailure, WindowDestroyedByAnotherClientEndsTheRunAsALostDisplay) {
  WindowedRun run(MESH3_PROGRAM, directory_.path(), server_->display());
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
  run.session().sendKeys("\r");
  ASSERT_TRUE(run.waitForWindowPicture(drawn, 10s)) << run.session().errorOutput();
  ASSERT_TRUE(run.destroyProgramWindow());
  run.session().sendKeys("x");  // a key from the terminal wakes the window's wait
  EXPECT_EQ(run.session().waitForExit(5s), ExitStatus::exitedWith(253)) << run.session().errorOutput();
  EXPECT_EQ(run.session().errorOutput(), displayLostMessage);
  e2e::expectTerminalRestored(run.session());
}

// Whenever the server dies after the Enter, keys typed on the terminal all
// along, the run ends in one of two documented ways: before the display was
// opened, with the graphics message (1); from then on, as a lost display (253).
TEST_F(WindowFailure, DisplayGoingAwayJustAfterTheEnterEndsInADocumentedWay) {
  for (const auto delay : {0ms, 5ms, 20ms, 50ms, 100ms, 150ms, 250ms}) {
    SCOPED_TRACE("server killed " + std::to_string(delay.count()) + " ms after the Enter");
    if (!server_) {
      server_.emplace(1024, 768);
    }
    WindowedRun run(MESH3_PROGRAM, directory_.path(), server_->display());
    ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
    run.session().sendKeys("\rab");
    std::this_thread::sleep_for(delay);
    server_->kill();
    server_.reset();
    const ExitStatus exit = run.session().waitForExit(10s);
    if (exit == ExitStatus::exitedWith(1)) {
      EXPECT_TRUE(run.session().waitForText(e2e::graphicsGuardLine)) << run.session().screen().screenText();
      // The harness's terminal shows no pictures either: why, and the currents.
      EXPECT_EQ(run.session().errorOutput(), e2e::noDisplayMessage(e2e::sampleCurrents));
    } else {
      EXPECT_EQ(exit, ExitStatus::exitedWith(253)) << run.session().errorOutput();
      EXPECT_EQ(run.session().errorOutput(), displayLostMessage);
    }
    e2e::expectTerminalRestored(run.session());
  }
}

TEST_F(WindowFailure, PipedKeysRunningOutWhileTheWindowWaitsEndTheRun) {
  const e2e::PipedResult run =
      e2e::runPiped({MESH3_PROGRAM, {}, directory_.path(), desktopEnvironment(server_->display())}, "2\n\n", 20s);
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(254)) << run.errorOutput;
  EXPECT_EQ(run.errorOutput, "mesh3: input ended before the program finished\n");
}

// No thread of the program's own, nor of its window module: the module is
// loaded without its loading thread, and the window's key reader cannot be
// had.
TEST_F(WindowFailure, ThreadThatCannotBeCreatedEndsTheRunWithTheTerminalRestored) {
  WindowedRun run(MESH3_PROGRAM, directory_.path(), server_->display(),
                  {std::string("LD_PRELOAD=") + MESH3_NO_NEW_THREADS,
                   "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText() << run.session().errorOutput();
  run.session().sendKeys("\r");
  EXPECT_EQ(run.session().waitForExit(10s), ExitStatus::exitedWith(252)) << run.session().errorOutput();
  EXPECT_TRUE(run.session().errorOutput().starts_with("mesh3: stopped by an internal failure: "))
      << run.session().errorOutput();
  e2e::expectTerminalRestored(run.session());
}

// 2560x1440 has room for 640x480 three times over in height only without a
// title bar: with one, the window must take scale 2.
using WindowOnADesktop = VirtualDesktop;

TEST_F(WindowOnADesktop, TakesTheLargestScaleThatLeavesRoomForItsTitleBar) {
  startDesktop(2560, 1440);
  if (IsSkipped()) {
    return;
  }
  const FramingWindowManager windowManager(server_->display(), 30);
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  WindowedRun run(MESH3_PROGRAM, directory.path(), server_->display());
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
  run.session().sendKeys("\r");
  const std::optional<RgbPicture> shown = run.waitForWindowPicture(drawn, 10s);
  ASSERT_TRUE(shown.has_value()) << run.session().errorOutput();
  EXPECT_EQ(shown->width, 2 * screenWidth) << run.session().errorOutput();
  EXPECT_EQ(shown->height, 2 * screenHeight);
  run.session().sendKeys("\r");
  EXPECT_EQ(run.session().waitForExit(5s), ExitStatus::exitedWith(0)) << run.session().errorOutput();
}

}  // namespace
