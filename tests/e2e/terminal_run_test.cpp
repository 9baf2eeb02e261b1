// mesh3 on a terminal of its own, as a user runs it: what the screen shows,
// how each way of stopping ends the process, and that the terminal is left
// as it was found.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/mesh3_program.h"
#include "e2e/support/pty_session.h"
#include "e2e/support/scratch_directory.h"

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

// One run, from the mode prompt to the end of the process.
struct Step {
  std::string waitFor;  // shown on the screen before the step (empty: at once)
  std::string keys;
  int signal = 0;
};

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
     {{modePromptShown, "3\r"}, {zeroSystem, "\r"}},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200),
     {"3", " =  0;", " =  0;", " =  0;"}},
    {"ModeTypedBeforeTheProgramStartsIsNotLost",
     "3\r",
     {{zeroSystem, "\r"}},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200),
     {"3", " =  0;", " =  0;", " =  0;"}},
    {"ModeThatIsNotAnIntegerStopsWithInvalidNumber",
     "",
     {{modePromptShown, "12abc\r"}},
     ExitStatus::exitedWith(106),
     explainedRuntimeErrorPattern(106),
     {"12abc"}},
    {"FileModeWithoutCoefficientFileStopsWithFileNotFound",
     "",
     {{modePromptShown, "2\r"}},
     ExitStatus::exitedWith(2),
     explainedRuntimeErrorPattern(2),
     {"2"}},
    {"CtrlCAtThePromptShowsCaretCAndStopsWith255",
     "",
     {{modePromptShown, "\x03"}},
     ExitStatus::exitedWith(255),
     "",
     {"^C"}},
    {"SigintAtThePromptEndsWith255ShowingNothing",
     "",
     {{modePromptShown, "", SIGINT}},
     ExitStatus::exitedWith(255),
     "",
     {}},
    // Only CR, the Enter key, ends a line on a terminal: Ctrl-J is ignored,
    // so the mode is 34 (a mode without a stage), not 3 with "4" at the wait.
    {"CtrlJAtThePromptIsIgnored",
     "",
     {{modePromptShown, "3\n4\r"}, {zeroSystem, "\r"}},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200),
     {"34", " =  0;", " =  0;", " =  0;"}},
    {"SigtermAtThePromptEndsWithItsSignalCode",
     "",
     {{modePromptShown, "", SIGTERM}},
     ExitStatus::exitedWith(128 + SIGTERM),
     notARuntimeError,
     {}},
    {"SighupAtThePromptEndsWithItsSignalCode",
     "",
     {{modePromptShown, "", SIGHUP}},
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
  for (const Step& step : run.steps) {
    if (!step.waitFor.empty()) {
      ASSERT_TRUE(session.waitForText(step.waitFor)) << "never shown: " << step.waitFor << "\nscreen:\n"
                                                     << session.screen().screenText();
    }
    session.sendKeys(step.keys);
    if (step.signal != 0) session.sendSignal(step.signal);
  }

  EXPECT_EQ(session.waitForExit(), run.exit);
  EXPECT_TRUE(matchesWhole(session.errorOutput(), run.errorPattern))
      << "standard error: " << testing::PrintToString(session.errorOutput());
  EXPECT_EQ(rowsFrom(session.screen(), firstTypedRow),
            thenBlankRows(run.rowsAfterPrompt, session.screen().rows() - firstTypedRow));
  expectTerminalRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Mesh3, StoppedTerminalRun, testing::ValuesIn(stoppedRuns),
                         [](const testing::TestParamInfo<StoppedRun>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
