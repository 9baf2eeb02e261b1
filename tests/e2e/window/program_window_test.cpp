// The built mesh3 as a user runs it on a desktop: the dialogue on its
// terminal, the results in its window. What the window shows is read back
// from the X server and must be, pixel for pixel, the screen mesh3-record
// keeps of the same run; closing the results ends the run cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/pictures/picture_comparison.h"
#include "support/pictures/rgb_picture.h"
#include "support/process/recorded_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/stop_without_window.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_desktop.h"

namespace {

using e2e::ExitStatus;

constexpr e2e::Duration drawTimeout = std::chrono::seconds(10);
constexpr e2e::Duration closeTimeout = std::chrono::seconds(5);

// Mode 2, the Enter after the echo, the Enter that ends the results.
const std::string fileModeRunKeys = "2\r\r\r";

// The results screen of the sample run, as the recorder keeps it.
std::optional<RgbPicture> recordedResultsScreen() {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  const e2e::RecordedRun recorded = e2e::recordRun(MESH3_RECORD, directory.path(), fileModeRunKeys);
  EXPECT_EQ(recorded.run.exit, ExitStatus::exitedWith(0)) << recorded.run.errorOutput;
  const std::vector<std::filesystem::path>& pictures = recorded.screenPictures;
  EXPECT_EQ(pictures.size(), 1u) << "the recorder kept one results screen";
  if (pictures.empty()) {
    return std::nullopt;
  }
  std::string error;
  std::optional<RgbPicture> picture = readPngPicture(pictures.front().string(), error);
  EXPECT_TRUE(picture.has_value()) << pictures.front() << ": " << error;
  return picture;
}

std::filesystem::path evidenceFolder() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(testing::TempDir()) /
         ("mesh3-window-e2e-" + std::string(test->name()) + "-" + std::to_string(getpid()));
}

bool onlyBlankRows(const e2e::TerminalEmulator& screen) {
  return screen.screenText().find_first_not_of('\n') == std::string::npos;
}

using ProgramWindow = VirtualDesktop;

TEST_F(ProgramWindow, ShowsTheRecordedResultsScreenAndEndsCleanlyOnEnter) {
  // A desktop with room for the screen once but not twice: scale 1.
  startDesktop(1024, 768);
  if (IsSkipped()) {
    return;
  }
  const std::optional<RgbPicture> expected = recordedResultsScreen();
  ASSERT_TRUE(expected.has_value());
  ASSERT_EQ(expected->width, screenWidth);
  ASSERT_EQ(expected->height, screenHeight);

  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  WindowedRun run(MESH3_PROGRAM, directory.path(), server_->display());
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
  run.session().sendKeys("\r");

  const auto isExpected = [&expected](const RgbPicture& shown) { return comparePictures(shown, *expected).identical(); };
  if (!run.waitForWindowPicture(isExpected, drawTimeout)) {
    ASSERT_FALSE(run.ended()) << "the program ended before showing its results; terminal:\n"
                              << run.session().screen().screenText() << run.session().errorOutput();
    ASSERT_TRUE(run.windowSeen()) << "no viewable window titled \"" << programWindowTitle << "\" appeared";
    ASSERT_TRUE(run.lastPicture().has_value()) << "the window could not be read back";
    const RgbPicture& shown = *run.lastPicture();
    ADD_FAILURE() << "the window shows " << comparePictures(shown, *expected).describe(shown, *expected) << "; "
                  << keepMismatchEvidence(evidenceFolder(), shown, *expected);
  }

  run.session().sendKeys("\r");
  EXPECT_EQ(run.session().waitForExit(closeTimeout), ExitStatus::exitedWith(0)) << run.session().errorOutput();
  EXPECT_TRUE(onlyBlankRows(run.session().screen())) << run.session().screen().screenText();
  e2e::expectTerminalRestored(run.session());
  EXPECT_EQ(run.session().errorOutput(), "");
}

TEST_F(ProgramWindow, DesktopTooSmallForTheScreenStopsWithTheGraphicsMessageAfterTheEcho) {
  startDesktop(600, 400);
  if (IsSkipped()) {
    return;
  }
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  WindowedRun run(MESH3_PROGRAM, directory.path(), server_->display());
  expectStopWithoutWindowAfterEcho(run, "the desktop has no room for the 640x480 screen");
}

}  // namespace
