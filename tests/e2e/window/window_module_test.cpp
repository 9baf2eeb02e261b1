// mesh3 on a desktop with its window module: loaded in the background while
// the first prompt waits; the waits at the prompt and at the results screen
// cost no processor time; and a program without its module stops with the
// graphics message, as on a PC without graphics, saying that the module is
// missing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/window_module/window_parts.h"
#include "support/pictures/rgb_picture.h"
#include "support/process/piped_run.h"
#include "support/process/process_view.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/sample_desktop.h"
#include "support/program/stop_without_window.h"
#include "support/program/windowed_run.h"

namespace {

using e2e::ExitStatus;

constexpr e2e::Duration drawTimeout = std::chrono::seconds(10);
constexpr e2e::Duration closeTimeout = std::chrono::seconds(5);

// ThreadSanitizer's run-time starts a thread of its own along with the
// program's first one, and that thread spends processor time.
#ifdef __SANITIZE_THREAD__
constexpr int threadsAtRest = 2;
constexpr bool idleTimeMeasurable = false;
#else
constexpr int threadsAtRest = 1;
constexpr bool idleTimeMeasurable = true;
#endif

long ticksWhileWaiting(pid_t pid) {
  const long before = e2e::processorTicks(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return e2e::processorTicks(pid) - before;
}

// The module loaded and the thread that loaded it gone.
bool moduleLoadedAndAtRest(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (e2e::mappedSharedObjects(pid).contains(windowModuleFileName) && e2e::threadCount(pid) == threadsAtRest) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

using WindowModuleRun = SampleDesktop;

TEST_F(WindowModuleRun, LoadsTheModuleWhileThePromptWaitsAndWaitsWithoutProcessorTime) {
  WindowedRun run(MESH3_PROGRAM, directory_.path(), server_->display());
  ASSERT_TRUE(run.session().waitForText(e2e::modePromptShown)) << run.session().screen().screenText();
  EXPECT_TRUE(moduleLoadedAndAtRest(run.session().pid()));
  if (idleTimeMeasurable) {
    EXPECT_EQ(ticksWhileWaiting(run.session().pid()), 0) << "at the mode prompt";
  }

  run.session().sendKeys("2\r");
  ASSERT_TRUE(run.session().waitForText(sampleEchoEnd)) << run.session().screen().screenText();
  run.session().sendKeys("\r");
  ASSERT_TRUE(run.waitForWindowPicture([](const RgbPicture& shown) { return !shown.allBlack(); }, drawTimeout));
  if (idleTimeMeasurable) {
    EXPECT_EQ(ticksWhileWaiting(run.session().pid()), 0) << "at the results screen";
  }

  run.session().sendKeys("\r");
  EXPECT_EQ(run.session().waitForExit(closeTimeout), ExitStatus::exitedWith(0)) << run.session().errorOutput();
  e2e::expectTerminalRestored(run.session());
}

// A lone copy of the program (with its driver file, but no module beside
// it) says that the module is missing and where it was looked for, whether
// the window was only hoped for, asked for, or the whole PC is to be in it.
class WithoutItsModule : public WindowModuleRun {
 protected:
  void SetUp() override {
    WindowModuleRun::SetUp();
    std::filesystem::copy_file(MESH3_PROGRAM, program_);
    std::filesystem::copy_file(std::filesystem::path(MESH3_PROGRAM).parent_path() / "EGAVGA.BGI",
                               directory_.path() / "EGAVGA.BGI");
  }

  const std::filesystem::path program_ = directory_.path() / "mesh3";
  const std::string missing_ =
      "the window module is missing (looked for " + (directory_.path() / windowModuleFileName).string() + ")";
};

TEST_F(WithoutItsModule, TheResultsScreenStopsWithTheGraphicsMessageAfterTheEchoAndSaysWhy) {
  WindowedRun run(program_.string(), directory_.path(), server_->display());
  expectStopWithoutWindowAfterEcho(run, missing_);
}

TEST_F(WithoutItsModule, AWindowAskedForIsNotOpenedAndTheRunSaysWhy) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errorOutput;
  } cases[] = {
      {{"--screen=window"}, 1,
       "mesh3: no display for the results screen: " + missing_ + "; run it on a desktop, or use mesh3-record\nmesh3: " +
           e2e::sampleCurrents + "\n"},
      {{"--window"}, 69, "mesh3: --window: " + missing_ + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const e2e::PipedResult run =
        e2e::runPiped({program_.string(), c.arguments, directory_.path(), desktopEnvironment(server_->display())},
                      "2\n\n");
    EXPECT_EQ(run.exit, ExitStatus::exitedWith(c.exitCode));
    EXPECT_EQ(run.errorOutput, c.errorOutput);
  }
}

}  // namespace
