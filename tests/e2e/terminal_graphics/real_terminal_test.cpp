// mesh3 in real terminal programs on a virtual X server: xterm as a VT340
// (sixel), also one larger than the sixel pictures it shows, kitty (kitty
// graphics), and a plain xterm, which shows no pictures; mesh3 itself runs
// without DISPLAY, so that the default choice finds the terminal's pictures.
// The keys are typed on the X server as a user types them; the terminal's
// window is read back and its top left compared with the screen mesh3-record
// keeps of the same run, at the scale the terminal's size gives (xterm 1x,
// kitty 2x). The terminal's settings, as stty reports them inside the
// terminal, are the same before and after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/terminal_graphics/picture_run.h"
#include "support/pictures/picture_comparison.h"
#include "support/pictures/terminal_images.h"
#include "support/process/child_process.h"
#include "support/process/piped_run.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_x_server.h"
#include "support/x_server/x_connection.h"

namespace {

using e2e::ExitStatus;

constexpr auto startTimeout = std::chrono::seconds(20);
constexpr auto pictureTimeout = std::chrono::seconds(15);
const std::string windowTitle = "mesh3-terminal";

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  while (!done()) {
    if (e2e::Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

RgbPicture topLeft(const RgbPicture& picture, int width, int height) {
  RgbPicture part(width, height);
  for (int y = 0; y < height && y < picture.height; ++y) {
    for (int x = 0; x < width && x < picture.width; ++x) part.set(x, y, picture.at(x, y));
  }
  return part;
}

// A terminal program on its own virtual X server, running mesh3 in a
// directory with the sample Coef.txt from a script that keeps, beside it,
// stty's settings before and after, mesh3's standard error and exit code.
class TerminalOnDisplay {
 public:
  TerminalOnDisplay(const std::string& program, std::vector<std::string> arguments) : server_(1600, 1200) {
    writeSampleCoefficientFile(directory_.path());
    const std::filesystem::path script = directory_.path() / "run.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                             "stty -a > stty-before\n"
                             "touch started\n"
                             // As on a machine without a desktop: the choice is the terminal's.
                             "env -u DISPLAY '" MESH3_PROGRAM "' 2> errors\n"
                             "echo $? > exit-code\n"
                             "stty -a > stty-after\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    arguments.push_back(script.string());
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_ = e2e::spawnChild({program, arguments, directory_.path(),
                            {"DISPLAY=" + server_.display(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                             "HOME=" + directory_.path().string(), "LIBGL_ALWAYS_SOFTWARE=1"}},
                           {devNull, devNull, devNull, false});
    close(devNull);
  }
  TerminalOnDisplay(const TerminalOnDisplay&) = delete;
  TerminalOnDisplay& operator=(const TerminalOnDisplay&) = delete;
  ~TerminalOnDisplay() { e2e::killAndReap(pid_); }

  bool started() {
    return waitFor([&] { return std::filesystem::exists(directory_.path() / "started"); }, startTimeout);
  }
  // Types on the X server's keyboard (XTEST), into the window under the pointer.
  void type(const std::vector<std::string>& xdotoolArguments) {
    const std::vector<std::string> moveArguments = {"mousemove", "100", "100"};
    for (const auto& arguments : {moveArguments, xdotoolArguments}) {
      const e2e::PipedResult done =
          e2e::runPiped({"/usr/bin/xdotool", arguments, {}, {"DISPLAY=" + server_.display()}}, "");
      ASSERT_EQ(done.exit, ExitStatus::exitedWith(0)) << done.errorOutput;
    }
  }
  // As a user drags the window's corner (no window manager: xdotool).
  void resizeWindow(int width, int height) {
    const e2e::PipedResult done = e2e::runPiped({"/usr/bin/xdotool",
                                                 {"search", "--name", windowTitle, "windowsize", "%@",
                                                  std::to_string(width), std::to_string(height)},
                                                 {},
                                                 {"DISPLAY=" + server_.display()}},
                                                "");
    ASSERT_EQ(done.exit, ExitStatus::exitedWith(0)) << done.errorOutput;
  }
  // File mode, and the Enter after the echo.
  void typeToResults() {
    type({"type", "--delay", "50", "2\r"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    type({"key", "Return"});
  }
  bool ended() {
    return waitFor([&] { return std::filesystem::exists(directory_.path() / "stty-after"); }, startTimeout);
  }
  std::string kept(const char* name) const { return fileText(directory_.path() / name); }
  const std::string& display() const { return server_.display(); }

 private:
  VirtualXServer server_;
  ScratchDirectory directory_;
  pid_t pid_ = -1;
};

struct RealTerminal {
  const char* name;
  const char* testName;
  const char* program;
  std::vector<std::string> arguments;  // before the script to run
  int scale;
  int largestChannelDifference;  // allowed
};

class RealTerminalRun : public testing::TestWithParam<RealTerminal> {};

TEST_P(RealTerminalRun, ShowsTheRecordedScreenAndLeavesTheTerminalAsItWas) {
  const RealTerminal& terminal = GetParam();
  if (!VirtualXServer::installed() || !installed(terminal.program) || !installed("xdotool")) {
    GTEST_SKIP() << terminal.program << ", xdotool or Xvfb is not installed";
  }
  const RgbPicture expected = wholeScaled(recordedResultsScreen(), terminal.scale);
  ASSERT_EQ(expected.width, 640 * terminal.scale);

  TerminalOnDisplay run(terminal.program, terminal.arguments);
  ASSERT_TRUE(run.started()) << terminal.name << " did not start its shell script";
  run.typeToResults();

  XConnection x(run.display());
  std::optional<RgbPicture> shown;
  ChannelDifference difference{255, 255.0};
  waitFor(
      [&] {
        const auto window = x.findViewableWindow(windowTitle);
        if (window) shown = x.capture(*window);
        if (!shown || shown->width < expected.width || shown->height < expected.height) return false;
        difference = channelDifference(topLeft(*shown, expected.width, expected.height), expected);
        return difference.largest <= terminal.largestChannelDifference;
      },
      pictureTimeout);
  EXPECT_LE(difference.largest, terminal.largestChannelDifference)
      << terminal.name << ": mean difference " << difference.mean << "; "
      << (shown ? keepMismatchEvidence(std::filesystem::path(testing::TempDir()) /
                                           ("mesh3-" + std::string(terminal.testName) + "-" + std::to_string(getpid())),
                                       topLeft(*shown, expected.width, expected.height), expected)
                : std::string("no window was read back"));

  run.type({"key", "Return"});
  ASSERT_TRUE(run.ended()) << terminal.name << ": mesh3 did not end after Enter";
  EXPECT_EQ(run.kept("exit-code"), "0\n") << run.kept("errors");
  EXPECT_EQ(run.kept("errors"), "");
  EXPECT_EQ(run.kept("stty-after"), run.kept("stty-before"));
}

const std::vector<std::string> xtermAsVt340 = {"-ti", "vt340", "-b", "0", "-fn", "fixed", "-title", "mesh3-terminal"};

std::vector<std::string> xtermOf(std::vector<std::string> arguments, const std::string& geometry) {
  arguments.insert(arguments.end(), {"-geometry", geometry, "-e"});
  return arguments;
}

// xterm: the fixed font's 6x13 cells, 120x40 of them, 720x520 pixels with no
// border: room for 1x; 216x76 of them, 1296x988 pixels, would make room for
// 2x, but xterm shows sixel pictures of at most 1000x1000 pixels. kitty: a
// 1400x1000 window without padding, its cells from the top left: room for
// 2x. Sixel colours are whole percents, so xterm may be one step off in a
// channel; kitty shows the PNG's own colours.
INSTANTIATE_TEST_SUITE_P(
    Terminals, RealTerminalRun,
    testing::Values(RealTerminal{"xterm as a VT340", "xterm", "/usr/bin/xterm", xtermOf(xtermAsVt340, "120x40+0+0"), 1,
                                 8},
                    RealTerminal{"xterm as a VT340 beyond its sixel limit", "big_xterm", "/usr/bin/xterm",
                                 xtermOf(xtermAsVt340, "216x76+0+0"), 1, 8},
                    RealTerminal{"kitty", "kitty", "/usr/bin/kitty",
                                 {"--config", "NONE", "-o", "window_padding_width=0", "-o",
                                  "placement_strategy=top-left", "-o", "initial_window_width=1400", "-o",
                                  "initial_window_height=1000", "-o", "remember_window_size=no", "--title",
                                  windowTitle},
                                 2, 0}),
    [](const testing::TestParamInfo<RealTerminal>& info) { return std::string(info.param.testName); });

// An xterm too small for the screen shows it reduced; grown, it shows it
// whole, and then the run has nothing to say about its size.
TEST(RealXterm, GrownTheReducedPictureIsShownWhole) {
  if (!VirtualXServer::installed() || !installed("xterm") || !installed("xdotool")) {
    GTEST_SKIP() << "xterm, xdotool or Xvfb is not installed";
  }
  const RgbPicture expected = recordedResultsScreen();
  TerminalOnDisplay run("/usr/bin/xterm", xtermOf(xtermAsVt340, "80x24+0+0"));
  ASSERT_TRUE(run.started());
  run.typeToResults();
  XConnection x(run.display());
  const auto shownWhole = [&] {
    const auto window = x.findViewableWindow(windowTitle);
    const std::optional<RgbPicture> shown = window ? x.capture(*window) : std::nullopt;
    return shown && shown->width >= expected.width && shown->height >= expected.height &&
           channelDifference(topLeft(*shown, expected.width, expected.height), expected).largest <= 8;
  };
  // 80x24 cells of 6x13: 480x312 pixels, room for a reduced picture only.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(shownWhole());
  run.resizeWindow(800, 640);
  EXPECT_TRUE(waitFor(shownWhole, pictureTimeout)) << "the picture did not follow the window";
  run.type({"type", "\r"});
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.kept("exit-code"), "0\n");
  EXPECT_EQ(run.kept("errors"), "");
}

// A plain xterm shows no pictures; the line that says so tells how to start
// one that does.
TEST(RealXterm, NotStartedAsAVt340ItsLineSaysHowToStartOne) {
  if (!VirtualXServer::installed() || !installed("xterm") || !installed("xdotool")) {
    GTEST_SKIP() << "xterm, xdotool or Xvfb is not installed";
  }
  TerminalOnDisplay run("/usr/bin/xterm", {"-fn", "fixed", "-geometry", "120x40+0+0", "-title", windowTitle, "-e"});
  ASSERT_TRUE(run.started());
  run.typeToResults();
  ASSERT_TRUE(run.ended());
  EXPECT_EQ(run.kept("exit-code"), "1\n");
  EXPECT_NE(run.kept("errors").find("start xterm as a VT340 for sixel pictures (xterm -ti vt340)"), std::string::npos)
      << run.kept("errors");
  EXPECT_EQ(run.kept("stty-after"), run.kept("stty-before"));
}

}  // namespace
