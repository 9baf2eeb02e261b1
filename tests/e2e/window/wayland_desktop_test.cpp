// mesh3 on a Wayland desktop with no X11 display named: weston, in a window
// of a virtual X server whose keyboard is its seat. The results window opens
// there for a run on a terminal, and the whole PC opens there, its keys
// typed into the compositor's window. Skipped where weston or Xvfb is not
// installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/process/child_process.h"
#include "support/program/mesh3_program.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/wayland/weston_compositor.h"
#include "support/x_server/virtual_desktop.h"
#include "support/x_server/x_connection.h"

namespace {

using namespace std::chrono_literals;
using e2e::ExitStatus;

// The title weston gives its window on the X server.
const std::string compositorWindowTitle = "Weston Compositor - screen0";
// The dialogue's light green, which nothing of the compositor's own shows.
constexpr PaletteColour dialogueGreen{0x55, 0xFF, 0x55};

class WaylandDesktop : public VirtualDesktop {
 protected:
  void SetUp() override {
    if (!WestonCompositor::installed()) {
      GTEST_SKIP() << "weston is not installed";
    }
    startDesktop(1400, 1100);
    if (IsSkipped()) {
      return;
    }
    compositor_.emplace(WestonCompositor::Backend::onX11, server_->display());
    writeSampleCoefficientFile(directory_.path());
  }

  // The compositor's variables, and DISPLAY set to nothing.
  std::vector<std::string> waylandOnly() const {
    std::vector<std::string> environment = compositor_->environment();
    environment.push_back("DISPLAY=");
#ifdef __SANITIZE_THREAD__
    // On Wayland the window's surface is drawn by a renderer, here Mesa's
    // software one, whose threads meet through locks that ThreadSanitizer
    // cannot see into; without them it has nothing to report of Mesa.
    environment.push_back("LP_NUM_THREADS=0");
#endif
    return environment;
  }

  ScratchDirectory directory_;
  std::optional<WestonCompositor> compositor_;
};

// Had the window not opened, the first drawing would have stopped the run
// with the graphics message and exit code 1.
TEST_F(WaylandDesktop, TheResultsWindowOpensThere) {
  std::vector<std::string> environment = waylandOnly();
  environment.push_back("MESH3_DEBUG=1");
  WindowedRun run(MESH3_PROGRAM, directory_.path(), "", environment, WindowedRun::Watcher::none);
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
  run.session().sendKeys("\r");
  std::this_thread::sleep_for(1s);
  run.session().sendKeys("\r");
  EXPECT_EQ(run.session().waitForExit(10s), ExitStatus::exitedWith(0)) << run.session().errorOutput();
  EXPECT_NE(run.session().errorOutput().find("mesh3: display for the results screen: the window\n"),
            std::string::npos)
      << run.session().errorOutput();
}

TEST_F(WaylandDesktop, TheWholePcOpensThereAndTakesItsKeys) {
  e2e::LaunchSpec launch{MESH3_PROGRAM, {"--window"}, directory_.path(), waylandOnly()};
  launch.environment.push_back("PATH=/usr/bin:/bin");
  if (const char* sanitizerOptions = std::getenv("ASAN_OPTIONS")) {
    launch.environment.push_back(std::string("ASAN_OPTIONS=") + sanitizerOptions);
  }
  const std::filesystem::path errorFile = directory_.path() / "errors";
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(nothing, 0);
  ASSERT_GE(errors, 0);
  const pid_t pid = e2e::spawnChild(launch, {nothing, nothing, errors, false});
  ::close(nothing);
  ::close(errors);

  XConnection x(server_->display());
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  std::optional<unsigned long> compositorWindow;
  bool promptShown = false;
  while (!promptShown && std::chrono::steady_clock::now() < deadline && !e2e::pollChildExit(pid)) {
    compositorWindow = x.findViewableWindow(compositorWindowTitle);
    const std::optional<RgbPicture> shown = compositorWindow ? x.capture(*compositorWindow) : std::nullopt;
    promptShown = shown && std::find(shown->pixels.begin(), shown->pixels.end(), dialogueGreen) != shown->pixels.end();
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(promptShown) << "the mode prompt never appeared on the Wayland desktop";
  if (promptShown) {
    EXPECT_TRUE(x.typeKeys(*compositorWindow, "2\r\r\r"));
  }
  std::optional<ExitStatus> exit;
  while (!(exit = e2e::pollChildExit(pid)) && std::chrono::steady_clock::now() < deadline + 5s) {
    std::this_thread::sleep_for(20ms);
  }
  if (!exit) {
    e2e::killAndReap(pid);
  }
  std::ifstream errorOutput(errorFile);
  EXPECT_EQ(exit, ExitStatus::exitedWith(0))
      << std::string(std::istreambuf_iterator<char>(errorOutput), std::istreambuf_iterator<char>());
}

}  // namespace
