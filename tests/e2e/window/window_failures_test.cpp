// The built mesh3 with its results window when something outside goes wrong
// or is tight: another client destroys the window, the display server goes
// away right after the Enter that opens the window, the piped keys run out
// while the window waits, no thread can be created, the desktop has no room
// for the window and its title bar at the largest scale, the display named
// cannot be used at all, a lone X server ends with its last client. Each
// ends with its documented code and message and the terminal as it was
// found.
#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/process/piped_run.h"
#include "support/process/unix_socket.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/sample_desktop.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/framing_window_manager.h"
#include "support/x_server/virtual_desktop.h"
#include "support/wayland/weston_compositor.h"

namespace {

using namespace std::chrono_literals;
using e2e::ExitStatus;

const std::string displayLostMessage = "mesh3: the display of the graphics window went away\n";

// A lost window or display is noticed within a second; a sanitizer's
// run-time takes longer to end the process.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr auto lossNoticed = 3s;
#else
constexpr auto lossNoticed = 1s;
#endif

using WindowFailure = SampleDesktop;

bool drawn(const RgbPicture& picture) { return !picture.allBlack(); }

TEST_F(WindowFailure, WindowDestroyedByAnotherClientEndsTheRunAsALostDisplay) {
  WindowedRun run(MESH3_PROGRAM, directory_.path(), server_->display());
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
  run.session().sendKeys("\r");
  ASSERT_TRUE(run.waitForWindowPicture(drawn, 10s)) << run.session().errorOutput();
  ASSERT_TRUE(run.destroyProgramWindow());
  EXPECT_EQ(run.session().waitForExit(lossNoticed), ExitStatus::exitedWith(253)) << run.session().errorOutput();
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
    const std::string display = server_->display();
    WindowedRun run(MESH3_PROGRAM, directory_.path(), display);
    ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
    run.session().sendKeys("\rab");
    std::this_thread::sleep_for(delay);
    server_->kill();
    server_.reset();
    const ExitStatus exit = run.session().waitForExit(10s);
    if (exit == ExitStatus::exitedWith(1)) {
      EXPECT_TRUE(run.session().waitForText(e2e::graphicsGuardLine)) << run.session().screen().screenText();
      // The harness's terminal shows no pictures either: why, and the currents.
      // The server went before the display check, between it and the
      // window's connection, or while the window was connecting.
      const std::string x11 = "the X11 display " + display;
      const std::string error = run.session().errorOutput();
      EXPECT_TRUE(error == e2e::noDisplayMessage(e2e::sampleCurrents, x11 + " could not be reached") ||
                  error == e2e::noDisplayMessage(e2e::sampleCurrents, x11 + " could not be opened") ||
                  error == e2e::noDisplayMessage(e2e::sampleCurrents, x11 + " hung up on the connection"))
          << error;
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

// The environment of a run on a display that cannot be used, with the sample
// system in its directory; a sanitizer build's settings reach it too.
std::vector<std::string> runEnvironment(const std::vector<std::string>& display) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
  environment.insert(environment.end(), display.begin(), display.end());
  if (const char* sanitizerOptions = std::getenv("ASAN_OPTIONS")) {
    environment.push_back(std::string("ASAN_OPTIONS=") + sanitizerOptions + ":verify_asan_link_order=0");
  }
  return environment;
}

// An abstract X socket of a free display number, its server as asked.
std::optional<std::string> fakeX11Display(std::optional<e2e::UnixSocket>& server, e2e::UnixSocket::Kind kind) {
  for (int number = 4600; number < 4700; ++number) {
    server.emplace("@/tmp/.X11-unix/X" + std::to_string(number), kind);
    if (server->ready()) {
      return ":" + std::to_string(number);
    }
  }
  server.reset();
  return std::nullopt;
}

// A display that is named but cannot be used ends the run as on a PC without
// graphics, saying why: the results screen after the echo with the graphics
// message (1) and the currents; the whole PC before it starts (69).
void expectEndAsWithoutGraphics(const std::filesystem::path& directory, const std::vector<std::string>& display,
                                const std::string& reason) {
  const std::vector<std::string> environment = runEnvironment(display);
  const e2e::PipedResult results = e2e::runPiped({MESH3_PROGRAM, {}, directory, environment}, "2\n\n\n", 20s);
  EXPECT_EQ(results.exit, ExitStatus::exitedWith(1)) << results.errorOutput;
  EXPECT_NE(results.output.find(e2e::graphicsGuardLine), std::string::npos) << results.output;
  EXPECT_EQ(results.errorOutput, e2e::noDisplayMessage(e2e::sampleCurrents, reason));
  const e2e::PipedResult wholePc = e2e::runPiped({MESH3_PROGRAM, {"--window"}, directory, environment}, "", 20s);
  EXPECT_EQ(wholePc.exit, ExitStatus::exitedWith(69)) << wholePc.errorOutput;
  EXPECT_EQ(wholePc.errorOutput, "mesh3: --window: no desktop to open the window on: " + reason + "\n");
}

// Never a signal: a server hanging up before the program's first write to it
// (its writes slowed, so that it always has) must not be taken for a closed
// standard output.
TEST(UnusableDisplay, EndsAsWithoutGraphicsAndSaysWhichDisplayAndWhy) {
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  std::optional<e2e::UnixSocket> hangingUp;
  const std::optional<std::string> hangingUpDisplay = fakeX11Display(hangingUp, e2e::UnixSocket::Kind::hangingUp);
  ASSERT_TRUE(hangingUpDisplay.has_value()) << "no free display number for a hanging-up server";
  std::optional<e2e::UnixSocket> vacant;
  const std::optional<std::string> vacantDisplay = fakeX11Display(vacant, e2e::UnixSocket::Kind::abandoned);
  ASSERT_TRUE(vacantDisplay.has_value());
  vacant.reset();  // a display number nobody listens on

  struct Case {
    const char* name;
    std::vector<std::string> display;
    std::string reason;
  };
  const Case cases[] = {
      {"no server", {"DISPLAY=" + *vacantDisplay}, "the X11 display " + *vacantDisplay + " could not be reached"},
      {"no Wayland compositor",
       {"WAYLAND_DISPLAY=gone", "XDG_RUNTIME_DIR=" + directory.path().string()},
       "the Wayland display gone could not be reached"},
      {"a server that hangs up",
       {"DISPLAY=" + *hangingUpDisplay, std::string("LD_PRELOAD=") + MESH3_SLOW_SOCKET_WRITES},
       "the X11 display " + *hangingUpDisplay + " hung up on the connection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectEndAsWithoutGraphics(directory.path(), c.display, c.reason);
  }
}

// A Wayland desktop with no seat (a headless compositor): SDL's Wayland
// video would crash there, so it is not started.
TEST(UnusableDisplay, HeadlessWaylandCompositorIsNoDesktop) {
  if (!WestonCompositor::installed()) {
    GTEST_SKIP() << "weston is not installed";
  }
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  const WestonCompositor headless(WestonCompositor::Backend::headless);
  expectEndAsWithoutGraphics(directory.path(), headless.environment(),
                             "the Wayland display " + headless.socketName() + " has no seat (no keyboard, no pointer)");
}

// An X server started for one program ends (or, told otherwise, resets) when
// its last client goes: the display check's connection closing before the
// window's own is up would be that moment. The window opens all the same,
// for the results screen and for the whole PC, with no other client there.
TEST(LoneXServer, StaysUpForTheWindowTheDisplayCheckFound) {
  if (!VirtualXServer::installed()) {
    GTEST_SKIP() << "Xvfb is not installed";
  }
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  {
    VirtualXServer server(1024, 768, VirtualXServer::AtLastClient::ends);
    WindowedRun run(MESH3_PROGRAM, directory.path(), server.display(), {}, WindowedRun::Watcher::none);
    ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
    run.session().sendKeys("\r");
    std::this_thread::sleep_for(1s);  // the window opens, the run waits on it
    EXPECT_TRUE(server.running()) << "the server ended before the window opened";
    run.session().sendKeys("\r");
    EXPECT_EQ(run.session().waitForExit(5s), ExitStatus::exitedWith(0)) << run.session().errorOutput();
    EXPECT_EQ(run.session().errorOutput(), "");
  }
  VirtualXServer server(1024, 768, VirtualXServer::AtLastClient::ends);
  const e2e::PipedResult wholePc = e2e::runPiped(
      {"/bin/sh", {"-c", std::string(MESH3_PROGRAM) + " --window & sleep 1; kill $!; wait $!"}, directory.path(),
       runEnvironment({"DISPLAY=" + server.display()})},
      "", 20s);
  EXPECT_EQ(wholePc.exit, ExitStatus::exitedWith(128 + SIGTERM)) << wholePc.errorOutput;
  EXPECT_EQ(wholePc.errorOutput, "mesh3: stopped by a signal\n");
}

}  // namespace
