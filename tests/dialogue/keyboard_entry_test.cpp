/*
 * Plays whole typing sessions, with \r for Enter, into headless runs in mode 1 and checks the
 * final screen rows and the exit code. Typing is echoed where the cursor stands, so the rows show
 * which prompts waited for a line and which took a number left over from the one before.
 */
#include <gtest/gtest.h>

#include "runtime/cp866_text.h"
#include "support/headless_run.h"

namespace {

const std::string prompt(cp866("    Ввести значения с клавиатуры (1) / считать с файла (2)").view());
const std::string matrixHeading(cp866("   введите коэф. а[i,j]").view());
const std::string rightSideHeading(cp866("    введите коэф. b[j]").view());
const std::string guardMessage = "BGI Error: Graphics not initialized (use InitGraph)";

// Of the first line, 10 answers a[1,1], then -5 and 0 answer a[1,2] and a[1,3] without a wait, so
// the next typing lands behind a[2,1]. The last Enter ends the wait after the echo and leaves the
// empty row.
TEST(KeyboardEntry, PromptsWaitOnlyWhenTheTypedLineIsUsedUp) {
  const auto run = runHeadless("1\r10 -5 0\r-10 40 -20\r0 -20 50\r5 0 -3\r\r");
  const std::vector<std::string> expected = {
      "",
      prompt,
      "1",
      matrixHeading,
      " a[1,1] = 10 -5 0",
      " a[1,2] =  a[1,3] =  a[2,1] = -10 40 -20",
      " a[2,2] =  a[2,3] =  a[3,1] = 0 -20 50",
      " a[3,2] =  a[3,3] = " + rightSideHeading,
      " b[1] =5 0 -3",
      " b[2] = b[3] =10J1 -  5J2 =  5;",
      " - 10J1 + 40J2 - 20J3 =  0;",
      " - 20J2 + 50J3 = -3;",
      "",
      guardMessage,
  };
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.message, "");
}

TEST(KeyboardEntry, AllTwelveOnOneLineAndTheRestOfItDiscarded) {
  // An empty line before the first number is skipped like a blank; the
  // thirteenth number is never read. The eight prompts written at once fill
  // exactly one 80-column row.
  const auto run = runHeadless("1\r\r1 0 0 0 1 0 0 0 1 7 8 9 99\r\r");
  const std::vector<std::string> expected = {
      "",
      prompt,
      "1",
      matrixHeading,
      " a[1,1] =",
      "1 0 0 0 1 0 0 0 1 7 8 9 99",
      " a[1,2] =  a[1,3] =  a[2,1] =  a[2,2] =  a[2,3] =  a[3,1] =  a[3,2] =  a[3,3] =",
      rightSideHeading,
      " b[1] = b[2] = b[3] = 1J1 =  7;",
      " +  1J2 =  8;",
      " +  1J3 =  9;",
      "",
      guardMessage,
  };
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.exitCode, 1);
}

// The line is echoed before its token is rejected, so it stays the last row.
TEST(KeyboardEntry, AnInvalidNumberStopsWithError106) {
  const auto run = runHeadless("1\r12abc\r");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.message.substr(0, 21), "Runtime error 106 at ");
  EXPECT_EQ(run.rows.back(), " a[1,1] = 12abc");
}

}  // namespace
