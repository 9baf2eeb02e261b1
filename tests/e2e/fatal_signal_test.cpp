// mesh3 on a terminal ended or paused by a signal it does not handle as a
// stop of its own: the signals whose default action ends the process (sent
// from outside, or a crash inside), which must still end it that way but with
// the terminal given back; a stop from outside (SIGTSTP), which gives the
// shell the terminal as it was and takes the run's colours back on SIGCONT;
// and a run started in the background and brought to the foreground.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

// The mode prompt's colours (light green on black), as the run sends them.
const std::string lightGreen = "\x1b[92;40m";
const std::string resetAndShowCursor = "\x1b[0m\x1b[?25h";

class DefaultFatalSignal : public testing::TestWithParam<int> {};

TEST_P(DefaultFatalSignal, EndsTheRunBySignalWithTheTerminalRestored) {
  ScratchDirectory directory;
  PtySession session(mesh3OnTerminalIn(directory.path()));
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  ASSERT_NE(session.settingsNow(), session.settingsBeforeStart()) << "not in raw mode at the prompt";
  session.sendSignal(GetParam());
  EXPECT_EQ(session.waitForExit(), ExitStatus::killedBy(GetParam()));
  expectTerminalRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Mesh3, DefaultFatalSignal,
                         testing::Values(SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGSEGV, SIGBUS, SIGABRT, SIGFPE),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(JobControl, StopFromOutsideGivesTheTerminalBackAndContinuingTakesTheColoursAgain) {
  ScratchDirectory directory;
  PtySession session(mesh3OnTerminalIn(directory.path()));
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  session.sendSignal(SIGTSTP);
  const auto stopped = [&](const TerminalEmulator&) {
    return session.rawOutput().ends_with(resetAndShowCursor) && session.settingsNow() == session.settingsBeforeStart();
  };
  EXPECT_TRUE(session.waitUntil(stopped)) << "output ends with: " << visibleTail(session.rawOutput(), 40);

  const std::size_t before = session.rawOutput().size();
  session.sendSignal(SIGCONT);
  EXPECT_TRUE(session.waitUntil([&](const TerminalEmulator&) {
    return session.rawOutput().find(lightGreen, before) != std::string::npos &&
           session.settingsNow() != session.settingsBeforeStart();
  })) << "output ends with: " << visibleTail(session.rawOutput(), 40);
  session.sendKeys("3");
  EXPECT_TRUE(session.waitUntil([](const TerminalEmulator& screen) {
    return screen.cell(firstTypedRow, 0).foreground == TerminalColour::indexed(10);
  })) << "the key typed after the stop is not echoed in the run's colour";
  session.sendSignal(SIGTERM);
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(128 + SIGTERM));
  expectTerminalRestored(session);
}

// `mesh3 &` and then `fg` in a shell with job control: the run stops when it
// first changes the terminal from the background, and fg's SIGCONT must not
// cut that change short. The shell takes the terminal from its standard
// error, so that is the terminal while the program's stays the test's pipe.
TEST(JobControl, RunStartedInTheBackgroundGoesOnWhenBroughtToTheForeground) {
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.arguments = {
      "-c", std::string("exec 3>&2 2>/dev/tty; set -m; '") + MESH3_PROGRAM + "' 2>&3 & sleep 0.3; fg >/dev/null"};
  options.launch.program = "/bin/bash";
  PtySession session(options);
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText() << session.errorOutput();
  session.sendKeys("3\r");
  ASSERT_TRUE(session.waitForText(" =  0;\n =  0;\n =  0;")) << session.screen().screenText();
  session.sendKeys("\r");
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(200)) << session.errorOutput();
  EXPECT_TRUE(matchesWhole(session.errorOutput(), explainedRuntimeErrorPattern(200))) << session.errorOutput();
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
}

}  // namespace
}  // namespace e2e
