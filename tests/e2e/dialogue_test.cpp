// mesh3's coefficient dialogue on a terminal of its own: the coefficients
// typed at the prompts or read from Coef.txt, the echoed equations, and how
// the run ends. Without a graphics display a solvable system ends, after the
// Enter, with the graphics guard's line and exit code 1.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/dialogue_texts.h"
#include "e2e/mesh3_program.h"
#include "e2e/support/pty_session.h"
#include "e2e/support/scratch_directory.h"

namespace e2e {
namespace {

// Long enough for a program that goes on writing to show it; short enough
// to be spent at each prompt.
constexpr Duration quietPeriod{250};

struct File {
  std::string name;
  std::string content;
};

struct Step {
  std::string waitFor;                      // shown on the screen before the keys (empty: no text to wait for)
  std::optional<ScreenPosition> waitingAt;  // where the program must sit waiting before the keys
  std::string keys;
};

struct DialogueRun {
  std::string name;
  std::vector<File> files;
  std::vector<Step> steps;
  std::vector<std::string> rowsAfterPrompt;  // the rest of the screen is blank
  ExitStatus exit;
  std::string errorPattern;  // all of standard error
};

void PrintTo(const DialogueRun& run, std::ostream* out) { *out << run.name; }

// The cursor comes to `at` and stays there with nothing more written, the
// program still running: it waits for a key.
void expectWaitingAt(PtySession& session, ScreenPosition at) {
  ASSERT_TRUE(session.waitUntil([at](const TerminalEmulator& screen) { return screen.cursor() == at; }))
      << "cursor never at " << testing::PrintToString(at) << ", screen:\n"
      << session.screen().screenText();
  const std::string shown = session.screen().screenText();
  const bool changed = session.waitUntil(
      [&](const TerminalEmulator& screen) { return screen.cursor() != at || screen.screenText() != shown; },
      quietPeriod);
  EXPECT_FALSE(changed) << "went on from " << testing::PrintToString(at) << " without a key, screen:\n"
                        << session.screen().screenText();
  EXPECT_EQ(session.waitForExit(Duration{0}), ExitStatus::timedOut()) << "ended instead of waiting";
}

void play(PtySession& session, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!step.waitFor.empty()) {
      ASSERT_TRUE(session.waitForText(step.waitFor)) << "never shown: " << step.waitFor << "\nscreen:\n"
                                                     << session.screen().screenText();
    }
    if (step.waitingAt) {
      expectWaitingAt(session, *step.waitingAt);
      if (testing::Test::HasFailure()) return;
    }
    session.sendKeys(step.keys);
  }
}

class DialogueOnTerminal : public testing::TestWithParam<DialogueRun> {};

TEST_P(DialogueOnTerminal, ShowsTheDialogueAndEndsAsExpected) {
  const DialogueRun& run = GetParam();
  ScratchDirectory directory;
  for (const File& file : run.files) writeFileIn(directory.path(), file.name, file.content);
  PtySession session(mesh3OnTerminalIn(directory.path()));
  play(session, run.steps);
  if (HasFailure()) return;

  EXPECT_EQ(session.waitForExit(), run.exit);
  EXPECT_TRUE(matchesWhole(session.errorOutput(), run.errorPattern))
      << "standard error: " << testing::PrintToString(session.errorOutput());
  EXPECT_EQ(rowsFrom(session.screen(), firstTypedRow),
            thenBlankRows(run.rowsAfterPrompt, session.screen().rows() - firstTypedRow));
  expectTerminalRestored(session);
}

std::string runName(const testing::TestParamInfo<DialogueRun>& info) { return info.param.name; }

const std::string backspaceKey = "\x7f";
const Step typeMode1{modePromptShown, std::nullopt, "1\r"};
const Step typeMode2{modePromptShown, std::nullopt, "2\r"};
// The prompts from a[1,2] to a[3,3] written at once fill a row of 80 columns.
const std::string eightMatrixPrompts =
    " a[1,2] =  a[1,3] =  a[2,1] =  a[2,2] =  a[2,3] =  a[3,1] =  a[3,2] =  a[3,3] =";
const std::string threeRightSidePrompts = " b[1] = b[2] = b[3] =";
const ExitStatus guardExit = ExitStatus::exitedWith(1);
const std::string noErrorOutput;

// Screen rows from the typed mode on; the prompt " a[1,1] = " is row 4 and
// its typed line starts at column 10.
const DialogueRun keyboardRuns[] = {
    {"SampleSystemTypedRowByRowWaitsOnlyWhereTheLineIsUsedUp",
     {},
     {typeMode1,
      {"", ScreenPosition{4, 10}, "30 -10 0\r"},
      {"", ScreenPosition{5, 30}, "-10 40 -20\r"},
      {"", ScreenPosition{6, 30}, "0 -20 50\r"},
      {"", ScreenPosition{8, 7}, "5 0 -3\r"},
      {"", ScreenPosition{12, 0}, "\r"}},
     {"1",
      matrixHeading,
      " a[1,1] = 30 -10 0",
      " a[1,2] =  a[1,3] =  a[2,1] = -10 40 -20",
      " a[2,2] =  a[2,3] =  a[3,1] = 0 -20 50",
      " a[3,2] =  a[3,3] = " + rightSideHeading,
      " b[1] =5 0 -3",
      " b[2] = b[3] =" + sampleEcho[0],
      sampleEcho[1],
      sampleEcho[2],
      "",
      graphicsGuardLine},
     guardExit,
     noErrorOutput},
    {"ThreeNumbersAtTheFirstPromptFillTheFirstRowThenTheRestOnOneLine",
     {},
     {typeMode1,
      {"", ScreenPosition{4, 10}, "10 -5 0\r"},
      {"", ScreenPosition{5, 30}, "-10 40 -20 0 -20 50 5 0 -3\r"},
      {"", ScreenPosition{10, 0}, "\r"}},
     {"1",
      matrixHeading,
      " a[1,1] = 10 -5 0",
      " a[1,2] =  a[1,3] =  a[2,1] = -10 40 -20 0 -20 50 5 0 -3",
      " a[2,2] =  a[2,3] =  a[3,1] =  a[3,2] =  a[3,3] = " + rightSideHeading,
      threeRightSidePrompts + "10J1 -  5J2 =  5;",
      sampleEcho[1],
      sampleEcho[2],
      "",
      graphicsGuardLine},
     guardExit,
     noErrorOutput},
    {"AllTwelveOnOneLineWriteEveryPromptAtOnceAndAThirteenthIsIgnored",
     {},
     {typeMode1, {"", ScreenPosition{4, 10}, sampleOnOneLine + " 77\r"}, {"", ScreenPosition{10, 0}, "\r"}},
     {"1",
      matrixHeading,
      " a[1,1] = " + sampleOnOneLine + " 77",
      eightMatrixPrompts,
      rightSideHeading,
      threeRightSidePrompts + sampleEcho[0],
      sampleEcho[1],
      sampleEcho[2],
      "",
      graphicsGuardLine},
     guardExit,
     noErrorOutput},
    {"EmptyLineAtAPromptTakesNoValueAndKeepsWaiting",
     {},
     {typeMode1,
      {"", ScreenPosition{4, 10}, "\r"},
      {"", ScreenPosition{5, 0}, sampleOnOneLine + "\r"},
      {"", ScreenPosition{11, 0}, "\r"}},
     {"1",
      matrixHeading,
      " a[1,1] =",
      sampleOnOneLine,
      eightMatrixPrompts,
      rightSideHeading,
      threeRightSidePrompts + sampleEcho[0],
      sampleEcho[1],
      sampleEcho[2],
      "",
      graphicsGuardLine},
     guardExit,
     noErrorOutput},
    {"CyrillicLetterRubbedOutByBackspaceLeavesNothingOfItself",
     {},
     {typeMode1,
      {"", ScreenPosition{4, 10}, "1д"},
      {" a[1,1] = 1д", std::nullopt, backspaceKey + "2 -10 0 -10 40 -20 0 -20 50 5 0 -3\r"},
      {"", ScreenPosition{10, 0}, "\r"}},
     {"1",
      matrixHeading,
      " a[1,1] = 12 -10 0 -10 40 -20 0 -20 50 5 0 -3",
      eightMatrixPrompts,
      rightSideHeading,
      threeRightSidePrompts + "12J1 - 10J2 =  5;",
      sampleEcho[1],
      sampleEcho[2],
      "",
      graphicsGuardLine},
     guardExit,
     noErrorOutput},
    {"LettersAfterTheDigitsStopWithInvalidNumber",
     {},
     {typeMode1, {"", ScreenPosition{4, 10}, "12abc\r"}},
     {"1", matrixHeading, " a[1,1] = 12abc"},
     ExitStatus::exitedWith(106),
     explainedRuntimeErrorPattern(106)},
};

INSTANTIATE_TEST_SUITE_P(KeyboardMode, DialogueOnTerminal, testing::ValuesIn(keyboardRuns), runName);

// The echo follows the typed "2" at once: rows 3 to 5, the cursor then at
// the start of row 6 until the Enter.
DialogueRun fileRun(std::string name, File file, std::vector<std::string> echo) {
  std::vector<std::string> rows{"2"};
  rows.insert(rows.end(), echo.begin(), echo.end());
  rows.insert(rows.end(), {"", graphicsGuardLine});
  const std::vector<Step> steps{typeMode2, {"", ScreenPosition{6, 0}, "\r"}};
  return {std::move(name), {std::move(file)}, steps, rows, guardExit, noErrorOutput};
}

const DialogueRun fileRuns[] = {
    fileRun("SampleFileIsEchoedAsThreeEquations", {"Coef.txt", sampleCoefficientFile}, sampleEcho),
    fileRun("UpperCaseFileNameIsFound", {"COEF.TXT", sampleCoefficientFile}, sampleEcho),
    fileRun("LineBreaksAndTabsCarryNoMeaningAndNumbersAfterTheTwelfthAreNotRead",
            {"Coef.txt", "30\n-10\n0\t-10  40\r\n-20\n\n0 -20 50 5\t0 -3 77 junk\n"}, sampleEcho),
    fileRun("NineNumbersLeaveTheRightSidesZero", {"Coef.txt", "30 -10 0 -10 40 -20 0 -20 50\n"},
            {"30J1 - 10J2 =  0;", " - 10J1 + 40J2 - 20J3 =  0;", " - 20J2 + 50J3 =  0;"}),
    fileRun("MagnitudesArePaddedToTwoNeverCutAndAPlusFollowsAZeroTerm", {"Coef.txt", "5 250 0\n0 1 0\n0 0 1\n1 2 3\n"},
            {" 5J1 + 250J2 =  1;", " +  1J2 =  2;", " +  1J3 =  3;"}),
    fileRun("FractionsKeepTheirOperatorsAndRoundHalfAwayFromZero",
            {"Coef.txt", "-0.3 0.3 0\n0 2.5 0\n0 0 -2.5\n0.5 -0.5 1e2\n"},
            {" -  0J1 +  0J2 =  1;", " +  3J2 = -1;", " -  3J3 = 100;"}),
    {"AllZeroRowIsEchoedAsItsRightSideAloneAndStopsTheSolver",
     {{"Coef.txt", "1 2 3\n0 0 0\n4 5 6\n7 0 0\n"}},
     {typeMode2, {"", ScreenPosition{6, 0}, "\r"}},
     {"2", " 1J1 +  2J2 +  3J3 =  7;", " =  0;", " 4J1 +  5J2 +  6J3 =  0;"},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200)},
    {"DecimalCommaStopsWithInvalidNumberBeforeAnyEcho",
     {{"Coef.txt", "30 -10 0\n-10 40 -20\n0 -20 3,25\n5 0 -3\n"}},
     {typeMode2},
     {"2"},
     ExitStatus::exitedWith(106),
     explainedRuntimeErrorPattern(106)},
};

INSTANTIATE_TEST_SUITE_P(FileMode, DialogueOnTerminal, testing::ValuesIn(fileRuns), runName);

}  // namespace
}  // namespace e2e
