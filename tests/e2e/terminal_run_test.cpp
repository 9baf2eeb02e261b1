// mesh3 on a terminal of its own, as a user runs it: what the screen shows,
// how each way of stopping ends the process, and that the terminal is left
// as it was found.
#include <gtest/gtest.h>
#include <signal.h>

#include "support/program/mesh3_program.h"
#include "support/program/terminal_steps.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

TEST(TerminalRun, StartClearsTheScreenToBlackAndAsksForTheModeInLightGreen) {
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.screenBeforeStart = "$ ls\r\nCoef.txt  notes\r\n$ mesh3\r\n";
  PtySession session(options);
  EXPECT_TRUE(session.waitUntil([](const TerminalEmulator& screen) {
    return screen.rowText(modePromptRow).starts_with(modePrompt) && screen.cursor().row == firstTypedRow;
  })) << session.screen().screenText();

  const TerminalEmulator& screen = session.screen();
  EXPECT_EQ(screen.rowText(modePromptRow), modePrompt + std::string(screen.columns() - modePromptLength, ' '));
  std::vector<std::string> expected = thenBlankRows({}, screen.rows());
  expected[modePromptRow] = modePromptShown;
  EXPECT_EQ(rowsFrom(screen, 0), expected);
  EXPECT_EQ(screen.cursor(), (ScreenPosition{firstTypedRow, 0}));
  for (int column = 0; column < modePromptLength; ++column) {
    SCOPED_TRACE("prompt column " + std::to_string(column));
    EXPECT_EQ(screen.cell(modePromptRow, column).foreground, TerminalColour::indexed(10));
  }
  for (int row = 0; row < screen.rows(); ++row) {
    for (int column = 0; column < screen.columns(); ++column) {
      ASSERT_EQ(screen.cell(row, column).background, TerminalColour::indexed(0))
          << "at row " << row << ", column " << column;
    }
  }
}

// Raw mode is the input side only: other programs writing to the same
// terminal meanwhile (a `tee` beside the run) keep their line ends.
TEST(TerminalRun, ChangesOnlyTheInputSideOfTheTerminal) {
  ScratchDirectory directory;
  PtySession session(mesh3OnTerminalIn(directory.path()));
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  const TerminalSettings during = session.settingsNow();
  EXPECT_NE(during.localModes, session.settingsBeforeStart().localModes);
  EXPECT_EQ(during.outputModes, session.settingsBeforeStart().outputModes);
}

struct StoppedRun {
  std::string name;
  std::string keysBeforeStart;
  std::vector<Step> steps;
  ExitStatus exit;
  std::string errorPattern;  // all of standard error
  std::vector<std::string> rowsAfterPrompt;  // the rest of the screen is blank
};

void PrintTo(const StoppedRun& run, std::ostream* out) { *out << run.name; }

const std::string zeroSystem = " =  0;\n =  0;\n =  0;\n";
const std::string notARuntimeError = "(?!Runtime error)[\\s\\S]*";

const StoppedRun stoppedRuns[] = {
    {"ZeroSystemStopsWithDivisionByZeroAfterTheWait",
     "",
     {{.waitFor = modePromptShown, .keys = "3\r"}, {.waitFor = zeroSystem, .keys = "\r"}},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200),
     {"3", " =  0;", " =  0;", " =  0;"}},
    {"ModeTypedBeforeTheProgramStartsIsNotLost",
     "3\r",
     {{.waitFor = zeroSystem, .keys = "\r"}},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200),
     {"3", " =  0;", " =  0;", " =  0;"}},
    {"CtrlCAtThePromptShowsCaretCAndStopsWith255",
     "",
     {{.waitFor = modePromptShown, .keys = "\x03"}},
     ExitStatus::exitedWith(255),
     "",
     {"^C"}},
    {"SigintAtThePromptEndsWith255ShowingNothing",
     "",
     {{.waitFor = modePromptShown, .signal = SIGINT}},
     ExitStatus::exitedWith(255),
     "",
     {}},
    // Only CR, the Enter key, ends a line on a terminal: Ctrl-J is ignored,
    // so the mode is 34 (a mode without a stage), not 3 with "4" at the wait.
    {"CtrlJAtThePromptIsIgnored",
     "",
     {{.waitFor = modePromptShown, .keys = "3\n4\r"}, {.waitFor = zeroSystem, .keys = "\r"}},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200),
     {"34", " =  0;", " =  0;", " =  0;"}},
    {"SigtermAtThePromptEndsWithItsSignalCode",
     "",
     {{.waitFor = modePromptShown, .signal = SIGTERM}},
     ExitStatus::exitedWith(128 + SIGTERM),
     notARuntimeError,
     {}},
    {"SighupAtThePromptEndsWithItsSignalCode",
     "",
     {{.waitFor = modePromptShown, .signal = SIGHUP}},
     ExitStatus::exitedWith(128 + SIGHUP),
     notARuntimeError,
     {}},
};

class StoppedTerminalRun : public testing::TestWithParam<StoppedRun> {};

TEST_P(StoppedTerminalRun, EndsAsExpectedAndRestoresTheTerminal) {
  const StoppedRun& run = GetParam();
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.keysBeforeStart = run.keysBeforeStart;
  PtySession session(options);
  play(session, run.steps);
  if (HasFailure()) return;
  expectEndedWith(session, run.exit, run.errorPattern, run.rowsAfterPrompt);
}

INSTANTIATE_TEST_SUITE_P(Mesh3, StoppedTerminalRun, testing::ValuesIn(stoppedRuns),
                         [](const testing::TestParamInfo<StoppedRun>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
