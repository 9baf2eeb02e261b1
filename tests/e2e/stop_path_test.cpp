// The ways out of a run on a terminal that do not pass through the program's
// own stops, and the stops' own message: each ends with the terminal as it
// was found and with an exit code that says what happened.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/stop_signal_cases.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A terminal that takes no more output while the run writes to it: full (it
// stops reading while the run echoes a flood of keys, each "a" and Backspace
// four bytes) or stopped by flow control before a key is echoed. A stop
// signal (stop_signal_cases.h) must end the run all the same, at once and
// with its code, without
// anything reading the terminal, and leave the terminal's settings as they
// were.
struct BlockedTerminal {
  std::string name;
  std::function<void(PtySession&)> block;
};

const BlockedTerminal blockedTerminals[] = {
    {"Full",
     [](PtySession& session) {
       std::string flood;
       for (int i = 0; i < 8000; ++i) {
         flood += "a\x7f";
       }
       session.sendKeys(flood);
       std::this_thread::sleep_for(300ms);  // the echo fills the terminal and waits
     }},
    {"Stopped",
     [](PtySession& session) {
       session.holdOutput();
       session.sendKeys("1");
       std::this_thread::sleep_for(100ms);  // the echo waits
     }},
};

class SignalWhileTheTerminalTakesNoOutput
    : public testing::TestWithParam<std::tuple<BlockedTerminal, StopSignal>> {};

TEST_P(SignalWhileTheTerminalTakesNoOutput, EndsTheRunAtOnceWithItsCode) {
  const auto& [terminal, stop] = GetParam();
  ScratchDirectory directory;
  PtySession session(mesh3OnTerminalIn(directory.path()));
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  terminal.block(session);
  session.sendSignal(stop.signal);
  ASSERT_EQ(session.waitForExitWithoutReading(3s), stop.exit);
  EXPECT_EQ(session.waitForExit(), stop.exit);
  EXPECT_EQ(session.errorOutput(), stop.errorOutput);
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalWhileTheTerminalTakesNoOutput, testing::Combine(testing::ValuesIn(blockedTerminals), testing::ValuesIn(stopSignals)),
    [](const testing::TestParamInfo<std::tuple<BlockedTerminal, StopSignal>>& info) {
      return std::get<0>(info.param).name + std::get<1>(info.param).name;
    });

// With standard error on the terminal, as in a shell, mesh3's own message
// starts a line of its own instead of sticking to the prompt.
TEST(StopPath, MessageOfItsOwnStartsOnAFreshLine) {
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.errorOnTerminal = true;
  PtySession session(options);
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  session.sendKeys("1\r");
  ASSERT_TRUE(session.waitForText(" a[1,1] =")) << session.screen().screenText();
  session.sendSignal(SIGTERM);
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(128 + SIGTERM));
  EXPECT_TRUE(session.waitForText(" a[1,1] =\nmesh3: stopped by a signal\n")) << session.screen().screenText();
}

// A Wayland display named that cannot be reached: the library's complaint
// must not land on the dialogue's terminal; the run ends with the graphics
// message as without any display.
TEST(StopPath, LibraryMessagesStayOffTheTerminalWhileTheDisplayIsTried) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.environment.push_back("WAYLAND_DISPLAY=mesh3-test-no-such-display");
  options.errorOnTerminal = true;
  PtySession session(options);
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  session.sendKeys("2\r");
  ASSERT_TRUE(session.waitForText(sampleEcho[2])) << session.screen().screenText();
  session.sendKeys("\r");
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(1));
  EXPECT_TRUE(session.waitForText(sampleEcho[2] + "\n\n" + graphicsGuardLine + "\n")) << session.screen().screenText();
  EXPECT_EQ(session.screen().screenText().find("XDG_RUNTIME_DIR"), std::string::npos) << session.screen().screenText();
}

}  // namespace
}  // namespace e2e
