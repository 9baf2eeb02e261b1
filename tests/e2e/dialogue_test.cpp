// mesh3's coefficient dialogue on a terminal of its own: the coefficients
// typed at the prompts or read from Coef.txt, the echoed equations, and how
// the run ends. Without a graphics display a solvable system ends, after the
// Enter, with the graphics guard's line and exit code 1.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/terminal_steps.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

struct File {
  std::string name;
  std::string content;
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

class DialogueOnTerminal : public testing::TestWithParam<DialogueRun> {};

TEST_P(DialogueOnTerminal, ShowsTheDialogueAndEndsAsExpected) {
  const DialogueRun& run = GetParam();
  ScratchDirectory directory;
  for (const File& file : run.files) writeFileIn(directory.path(), file.name, file.content);
  PtySession session(mesh3OnTerminalIn(directory.path()));
  play(session, run.steps);
  if (HasFailure()) return;
  expectEndedWith(session, run.exit, run.errorPattern, run.rowsAfterPrompt);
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
// Standard error after the guard line, for whatever currents the run has
// (their forms are tested with the text forms).
std::string noDisplayPattern() {
  const std::string literal = std::regex_replace(noDisplayMessage("J1 = @  J2 = @  J3 = @"), std::regex(R"([.()])"),
                                                 R"(\$&)");
  return std::regex_replace(literal, std::regex("@"), "[-0-9.]+");
}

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
     noDisplayPattern()},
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
     noDisplayPattern()},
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
     noDisplayPattern()},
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
     noDisplayPattern()},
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
     noDisplayPattern()},
};

INSTANTIATE_TEST_SUITE_P(KeyboardMode, DialogueOnTerminal, testing::ValuesIn(keyboardRuns), runName);

// The echo follows the typed "2" at once: rows 3 to 5, the cursor then at
// the start of row 6 until the Enter.
DialogueRun fileRun(std::string name, File file, std::vector<std::string> echo) {
  std::vector<std::string> rows{"2"};
  rows.insert(rows.end(), echo.begin(), echo.end());
  rows.insert(rows.end(), {"", graphicsGuardLine});
  const std::vector<Step> steps{typeMode2, {"", ScreenPosition{6, 0}, "\r"}};
  return {std::move(name), {std::move(file)}, steps, rows, guardExit, noDisplayPattern()};
}

const DialogueRun fileRuns[] = {
    fileRun("SampleFileIsEchoedAsThreeEquations", {"Coef.txt", sampleCoefficientFile}, sampleEcho),
    {"AllZeroRowIsEchoedAsItsRightSideAloneAndStopsTheSolver",
     {{"Coef.txt", "1 2 3\n0 0 0\n4 5 6\n7 0 0\n"}},
     {typeMode2, {"", ScreenPosition{6, 0}, "\r"}},
     {"2", " 1J1 +  2J2 +  3J3 =  7;", " =  0;", " 4J1 +  5J2 +  6J3 =  0;"},
     ExitStatus::exitedWith(200),
     explainedRuntimeErrorPattern(200)},
};

INSTANTIATE_TEST_SUITE_P(FileMode, DialogueOnTerminal, testing::ValuesIn(fileRuns), runName);

}  // namespace
}  // namespace e2e
