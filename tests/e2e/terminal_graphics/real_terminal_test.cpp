// mesh3 in real terminal programs on a virtual X server: xterm as a VT340
// (sixel) and kitty (kitty graphics), mesh3 itself without DISPLAY, so that
// the default choice finds the terminal's pictures. The keys are typed on
// the X server as a user types them; the terminal's window is read back and
// its top left compared with the screen mesh3-record keeps of the same run,
// at the scale the terminal's size gives (xterm 1x, kitty 2x). The
// terminal's settings, as stty reports them inside the terminal, are the
// same before and after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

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

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

RgbPicture recordedResultsScreen() {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  const std::filesystem::path output = directory.path() / "recorded";
  const e2e::PipedResult run =
      e2e::runPiped({MESH3_RECORD, {output.string()}, directory.path(), {"PATH=/usr/bin:/bin"}}, "2\r\r\r");
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(0)) << run.errorOutput;
  std::string error;
  const std::optional<RgbPicture> picture = readPngPicture((output / "screen-003.png").string(), error);
  EXPECT_TRUE(picture) << error;
  return picture.value_or(RgbPicture{});
}

RgbPicture topLeft(const RgbPicture& picture, int width, int height) {
  RgbPicture part(width, height);
  for (int y = 0; y < height && y < picture.height; ++y) {
    for (int x = 0; x < width && x < picture.width; ++x) part.set(x, y, picture.at(x, y));
  }
  return part;
}

struct RealTerminal {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;  // before the script to run
  int scale;
  int largestChannelDifference;  // allowed
};

class RealTerminalRun : public testing::TestWithParam<RealTerminal> {};

// Types on the X server's keyboard (XTEST), into the window under the pointer.
void typeOnDisplay(const std::string& display, const std::vector<std::string>& xdotoolArguments) {
  std::vector<std::string> arguments = {"mousemove", "100", "100"};
  const e2e::PipedResult moved = e2e::runPiped({"/usr/bin/xdotool", arguments, {}, {"DISPLAY=" + display}}, "");
  ASSERT_EQ(moved.exit, ExitStatus::exitedWith(0)) << moved.errorOutput;
  const e2e::PipedResult typed = e2e::runPiped({"/usr/bin/xdotool", xdotoolArguments, {}, {"DISPLAY=" + display}}, "");
  ASSERT_EQ(typed.exit, ExitStatus::exitedWith(0)) << typed.errorOutput;
}

TEST_P(RealTerminalRun, ShowsTheRecordedScreenAndLeavesTheTerminalAsItWas) {
  const RealTerminal& terminal = GetParam();
  if (!VirtualXServer::installed() || !installed(terminal.program) || !installed("xdotool")) {
    GTEST_SKIP() << terminal.program << ", xdotool or Xvfb is not installed";
  }
  const RgbPicture expected = wholeScaled(recordedResultsScreen(), terminal.scale);
  ASSERT_EQ(expected.width, 640 * terminal.scale);

  VirtualXServer server(1600, 1200);
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  const std::filesystem::path script = directory.path() / "run.sh";
  std::ofstream(script) << "#!/bin/sh\n"
                           "stty -a > stty-before\n"
                           "touch started\n"
                           // As on a machine without a desktop: the choice is the terminal's.
                           "env -u DISPLAY '" MESH3_PROGRAM "' 2> errors\n"
                           "echo $? > exit-code\n"
                           "stty -a > stty-after\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);

  std::vector<std::string> arguments = terminal.arguments;
  arguments.push_back(script.string());
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t pid = e2e::spawnChild({terminal.program, arguments, directory.path(),
                                     {"DISPLAY=" + server.display(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                                      "HOME=" + directory.path().string(), "LIBGL_ALWAYS_SOFTWARE=1"}},
                                    {devNull, devNull, devNull, false});
  close(devNull);
  const auto waitFor = [](const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto deadline = e2e::Clock::now() + timeout;
    while (!done()) {
      if (e2e::Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  };
  const bool started = waitFor([&] { return std::filesystem::exists(directory.path() / "started"); }, startTimeout);
  if (!started) {
    e2e::killAndReap(pid);
    FAIL() << terminal.name << " did not start its shell script";
  }
  typeOnDisplay(server.display(), {"type", "--delay", "50", "2\r"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  typeOnDisplay(server.display(), {"key", "Return"});

  XConnection x(server.display());
  std::optional<RgbPicture> shown;
  ChannelDifference difference{255, 255.0};
  waitFor(
      [&] {
        const auto window = x.findViewableWindow("mesh3-terminal");
        if (window) shown = x.capture(*window);
        if (!shown || shown->width < expected.width || shown->height < expected.height) return false;
        difference = channelDifference(topLeft(*shown, expected.width, expected.height), expected);
        return difference.largest <= terminal.largestChannelDifference;
      },
      pictureTimeout);
  EXPECT_LE(difference.largest, terminal.largestChannelDifference)
      << terminal.name << ": mean difference " << difference.mean << "; "
      << (shown ? keepMismatchEvidence(std::filesystem::path(testing::TempDir()) /
                                           ("mesh3-" + std::string(terminal.program) + "-" + std::to_string(getpid())),
                                       topLeft(*shown, expected.width, expected.height), expected)
                : std::string("no window was read back"));

  typeOnDisplay(server.display(), {"key", "Return"});
  const bool ended = waitFor([&] { return std::filesystem::exists(directory.path() / "stty-after"); }, startTimeout);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  e2e::killAndReap(pid);
  ASSERT_TRUE(ended) << terminal.name << ": mesh3 did not end after Enter";
  EXPECT_EQ(fileText(directory.path() / "exit-code"), "0\n") << fileText(directory.path() / "errors");
  EXPECT_EQ(fileText(directory.path() / "errors"), "");
  EXPECT_EQ(fileText(directory.path() / "stty-after"), fileText(directory.path() / "stty-before"));
}

// xterm: the fixed font's 6x13 cells, 120x40 of them, 720x520 pixels with no
// border: room for 1x. kitty: a 1400x1000 window without padding, its cells
// from the top left: room for 2x. Sixel colours are whole percents, so xterm
// may be one step off in a channel; kitty shows the PNG's own colours.
INSTANTIATE_TEST_SUITE_P(
    Terminals, RealTerminalRun,
    testing::Values(RealTerminal{"xterm as a VT340", "/usr/bin/xterm",
                                 {"-ti", "vt340", "-b", "0", "-fn", "fixed", "-geometry", "120x40+0+0", "-title",
                                  "mesh3-terminal", "-e"},
                                 1, 8},
                    RealTerminal{"kitty", "/usr/bin/kitty",
                                 {"--config", "NONE", "-o", "window_padding_width=0", "-o",
                                  "placement_strategy=top-left", "-o", "initial_window_width=1400", "-o",
                                  "initial_window_height=1000", "-o", "remember_window_size=no", "--title",
                                  "mesh3-terminal"},
                                 2, 0}),
    [](const testing::TestParamInfo<RealTerminal>& info) { return std::string(info.param.program).substr(9); });

}  // namespace
