// mesh3 --window as a user runs it from a desktop menu: no terminal, the
// whole PC in one window, keys typed into that window. What the window shows
// is read back from the X server and must be, pixel for pixel, the recorder's
// picture of the same moment enlarged by the window's scale: the mode
// prompt, the echo, the results screen. The final Enter ends the run. The
// window's loss ends it as a lost display; its waits wake for the blink
// only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/pictures/picture_comparison.h"
#include "support/pictures/rgb_picture.h"
#include "support/process/child_process.h"
#include "support/process/piped_run.h"
#include "support/process/process_view.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_desktop.h"
#include "support/x_server/x_connection.h"

namespace {

using e2e::ExitStatus;
using Clock = std::chrono::steady_clock;

constexpr auto drawTimeout = std::chrono::seconds(10);
constexpr auto exitTimeout = std::chrono::seconds(5);
// A lost window or display is noticed within a second; a sanitizer's
// run-time takes longer to end the process.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr auto lossNoticed = std::chrono::seconds(3);
#else
constexpr auto lossNoticed = std::chrono::seconds(1);
#endif
// Room for the 640x480 screen twice but not three times: scale 2.
constexpr int desktopWidth = 1400;
constexpr int desktopHeight = 1100;
constexpr int expectedScale = 2;

// Mode 2, the Enter after the echo, the Enter that ends the results.
const std::string fileModeRunKeys = "2\r\r\r";

RgbPicture enlarged(const RgbPicture& picture, int scale) {
  RgbPicture large(picture.width * scale, picture.height * scale);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      large.set(x, y, picture.at(x / scale, y / scale));
    }
  }
  return large;
}

std::filesystem::path evidenceFolder(const std::string& moment) {
  return std::filesystem::path(testing::TempDir()) / ("mesh3-whole-pc-window-" + moment + "-" + std::to_string(getpid()));
}

class WholePcWindow : public VirtualDesktop {
 protected:
  void SetUp() override {
    startDesktop(desktopWidth, desktopHeight);
    writeSampleCoefficientFile(directory_.path());
  }

  void TearDown() override { endProgram(); }

  void endProgram() {
    if (pid_ > 0 && !e2e::pollChildExit(pid_)) {
      e2e::killAndReap(pid_);
    }
    pid_ = -1;
  }

  // The run's pictures as mesh3-record keeps them, by name ("text-001").
  std::optional<RgbPicture> recorded(const std::string& name) {
    const std::filesystem::path output = directory_.path() / "recorded";
    if (!std::filesystem::exists(output)) {
      const std::filesystem::path keys = directory_.path() / "keys";
      std::ofstream(keys, std::ios::binary) << fileModeRunKeys;
      const e2e::PipedResult run = e2e::runPiped(
          {MESH3_RECORD, {output.string(), keys.string()}, directory_.path(), {"PATH=/usr/bin:/bin"}}, "");
      EXPECT_EQ(run.exit, ExitStatus::exitedWith(recordingExitCode_)) << run.errorOutput;
    }
    std::string error;
    std::optional<RgbPicture> picture = readPngPicture((output / (name + ".png")).string(), error);
    EXPECT_TRUE(picture.has_value()) << name << ": " << error;
    return picture;
  }

  void startProgram(const std::vector<std::string>& extraEnvironment = {}) {
    endProgram();
    errorFile_ = directory_.path() / "errors";
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int errors = ::open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(nothing, 0);
    ASSERT_GE(errors, 0);
    e2e::LaunchSpec launch{MESH3_PROGRAM, {"--window"}, directory_.path(), desktopEnvironment(server_->display())};
    launch.environment.insert(launch.environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    pid_ = e2e::spawnChild(launch, {nothing, nothing, errors, false});
    ::close(nothing);
    ::close(errors);
    // One connection for the whole test: the server resets when its last
    // client leaves, and refuses connections while it does.
    if (!x_) {
      x_.emplace(server_->display());
    }
  }

  // Polls the program's window until `wanted` accepts what it shows, while
  // the program runs; `last` is the last picture read back, if any.
  bool waitForWindow(const std::function<bool(const RgbPicture&)>& wanted, std::optional<RgbPicture>& last) {
    const auto deadline = Clock::now() + drawTimeout;
    while (Clock::now() < deadline && !e2e::pollChildExit(pid_)) {
      if (const auto found = x_->findViewableWindow(programWindowTitle)) {
        window_ = *found;
        last = x_->capture(*found);
        if (last && wanted(*last)) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Waits for the window to show `expected` (the blinking cursor is shown
  // half the time); on the deadline, records why not.
  void expectWindowShows(const RgbPicture& expected, const std::string& moment) {
    std::optional<RgbPicture> last;
    if (waitForWindow([&](const RgbPicture& shown) { return comparePictures(shown, expected).identical(); }, last)) {
      return;
    }
    ASSERT_TRUE(last.has_value()) << moment << ": no window titled \"" << programWindowTitle
                                  << "\" could be read back; errors: " << errorOutput();
    ADD_FAILURE() << moment << ": the window shows " << comparePictures(*last, expected).describe(*last, expected)
                  << "; " << keepMismatchEvidence(evidenceFolder(moment), *last, expected);
  }

  ExitStatus waitForExit(Clock::duration timeout = exitTimeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      if (const auto status = e2e::pollChildExit(pid_)) {
        pid_ = -1;
        return *status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ExitStatus::timedOut();
  }

  std::string errorOutput() const {
    std::ifstream file(errorFile_);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  ScratchDirectory directory_;
  int recordingExitCode_ = 0;  // how the recorder's run of the same keys ends
  std::filesystem::path errorFile_;
  std::optional<XConnection> x_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

TEST_F(WholePcWindow, ShowsTheRecordedTextAndResultsScreensAtItsScaleAndEndsOnEnter) {
  const auto prompt = recorded("text-001");
  const auto echo = recorded("text-002");
  const auto results = recorded("screen-003");
  ASSERT_TRUE(prompt && echo && results);
  ASSERT_EQ(prompt->height, 400) << "the text mode's picture";
  ASSERT_EQ(results->height, 480);

  startProgram();
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
  ASSERT_TRUE(x_->typeKeys(window_, "2\r"));
  expectWindowShows(enlarged(*echo, expectedScale), "echo");
  ASSERT_TRUE(x_->typeKeys(window_, "\r"));
  expectWindowShows(enlarged(*results, expectedScale), "results");
  ASSERT_TRUE(x_->typeKeys(window_, "\r"));
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(0)) << errorOutput();
  EXPECT_EQ(errorOutput(), "");
}

// The window's wait wakes for the stop signals that the program's own
// handlers flag, though the window lives in a module of its own.
TEST_F(WholePcWindow, EndsOnATerminationSignalWhileWaitingForKeys) {
  const auto prompt = recorded("text-001");
  ASSERT_TRUE(prompt);
  startProgram();
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
  ASSERT_EQ(::kill(pid_, SIGTERM), 0);
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(128 + SIGTERM));
  EXPECT_EQ(errorOutput(), "mesh3: stopped by a signal\n");
}

// Closing the window in the dialogue cuts the run short as the break key
// does; at the results screen it is the Enter that ends the run.
TEST_F(WholePcWindow, ClosingIsTheBreakKeyInTheDialogueAndEnterAtTheResults) {
  const auto prompt = recorded("text-001");
  const auto results = recorded("screen-003");
  ASSERT_TRUE(prompt && results);
  startProgram();
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
  ASSERT_TRUE(x_->requestClose(window_));
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(255));

  startProgram();
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt again");
  ASSERT_TRUE(x_->typeKeys(window_, "2\r\r"));
  expectWindowShows(enlarged(*results, expectedScale), "results");
  ASSERT_TRUE(x_->requestClose(window_));
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(0)) << errorOutput();
}

// A run that stops by itself leaves the window up with its message on the
// text screen until a key is typed: the screen the recorder kept of the stop
// (without the message, which it writes to standard error) down to the
// cursor's row, and the message on that row.
TEST_F(WholePcWindow, KeepsARunTimeErrorOnTheScreenUntilAKeyIsTyped) {
  std::ofstream(directory_.path() / "Coef.txt", std::ios::binary) << "30 -10 0,5\n";
  recordingExitCode_ = 106;
  const auto prompt = recorded("text-001");
  const auto stopped = recorded("text-002");
  ASSERT_TRUE(prompt && stopped);
  const RgbPicture expected = enlarged(*stopped, expectedScale);
  const int messageTop = 3 * 16 * expectedScale;  // below the empty row, the prompt and the typed 2
  const auto showsTheMessage = [&](const RgbPicture& shown) {
    if (shown.width != expected.width || shown.height != expected.height) {
      return false;
    }
    bool messageRowDiffers = false;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const bool same = shown.at(x, y) == expected.at(x, y);
        if (y < messageTop && !same) {
          return false;
        }
        messageRowDiffers = messageRowDiffers || (!same && y < messageTop + 16 * expectedScale);
      }
    }
    return messageRowDiffers;
  };

  startProgram();
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
  ASSERT_TRUE(x_->typeKeys(window_, "2\r"));
  std::optional<RgbPicture> last;
  EXPECT_TRUE(waitForWindow(showsTheMessage, last)) << "no message in the window; errors: " << errorOutput();
  ASSERT_TRUE(x_->typeKeys(window_, "\r"));
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(106));
  EXPECT_TRUE(std::regex_match(errorOutput(), std::regex("Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\nmesh3: [^\r\n]+\n")))
      << errorOutput();
}

// Another client destroys the window (xdotool windowclose), or the display
// server goes away, in the dialogue and at the results screen: the run ends
// within a second, as the results window's does, and not with Xlib's own
// message.
TEST_F(WholePcWindow, LosingItsWindowOrItsDisplayEndsTheRunAsALostDisplay) {
  const auto prompt = recorded("text-001");
  const auto results = recorded("screen-003");
  ASSERT_TRUE(prompt && results);
  enum class Loss { windowDestroyed, serverGone };
  struct Case {
    const char* name;
    bool atResults;
    Loss loss;
  };
  for (const Case c : {Case{"window destroyed in the dialogue", false, Loss::windowDestroyed},
                       Case{"window destroyed at the results", true, Loss::windowDestroyed},
                       Case{"server gone in the dialogue", false, Loss::serverGone},
                       Case{"server gone at the results", true, Loss::serverGone}}) {
    SCOPED_TRACE(c.name);
    if (!server_) {
      server_.emplace(desktopWidth, desktopHeight);
    }
    startProgram();
    expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
    if (c.atResults) {
      ASSERT_TRUE(x_->typeKeys(window_, "2\r\r"));
      expectWindowShows(enlarged(*results, expectedScale), "results");
    }
    if (c.loss == Loss::windowDestroyed) {
      ASSERT_TRUE(x_->destroyWindow(window_));
    } else {
      x_.reset();  // the test's own connection must not see the server go
      server_->kill();
      server_.reset();
    }
    EXPECT_EQ(waitForExit(lossNoticed), ExitStatus::exitedWith(253)) << errorOutput();
    EXPECT_EQ(errorOutput(), "mesh3: the display of the graphics window went away\n");
  }
}

TEST_F(WholePcWindow, WithDebugSaysWhereThePcIsShown) {
  const auto prompt = recorded("text-001");
  ASSERT_TRUE(prompt);
  startProgram({"MESH3_DEBUG=1"});
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
  ASSERT_TRUE(x_->requestClose(window_));
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(255));
  EXPECT_EQ(errorOutput(), "mesh3: display for the whole PC: the window on X11 " + server_->display() + ", scale " +
                               std::to_string(expectedScale) + "\n");
}

long wakeupsWhileWaiting(pid_t pid, std::chrono::milliseconds period) {
  const long before = e2e::voluntarySwitches(pid);
  std::this_thread::sleep_for(period);
  return e2e::voluntarySwitches(pid) - before;
}

// Waiting for a key, the program sleeps but for the cursor's blink in text
// mode: a wake-up at each change of the blink (8.75 a second at the old
// display's 70 frames, 8 frames shown, 8 hidden), and one more for the
// window system's answer to the picture sent. The results screen does not
// blink: no wake-up at all. Counted as the sleeps of all the program's
// threads, which load on the machine does not change.
TEST_F(WholePcWindow, WakesOnlyForTheBlinkWhileItWaitsForAKey) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "ThreadSanitizer's own thread wakes up in the process";
#endif
  const auto prompt = recorded("text-001");
  const auto results = recorded("screen-003");
  ASSERT_TRUE(prompt && results);
  startProgram();
  expectWindowShows(enlarged(*prompt, expectedScale), "prompt");
  constexpr std::chrono::milliseconds period(2000);
  constexpr long blinkChanges = period.count() * 70 / 8 / 1000;
  EXPECT_LE(wakeupsWhileWaiting(pid_, period), 2 * blinkChanges + 6) << "at the mode prompt";
  ASSERT_TRUE(x_->typeKeys(window_, "2\r\r"));
  expectWindowShows(enlarged(*results, expectedScale), "results");
  EXPECT_LE(wakeupsWhileWaiting(pid_, std::chrono::milliseconds(1000)), 1) << "at the results screen";
  ASSERT_TRUE(x_->typeKeys(window_, "\r"));
  EXPECT_EQ(waitForExit(), ExitStatus::exitedWith(0)) << errorOutput();
}

}  // namespace
