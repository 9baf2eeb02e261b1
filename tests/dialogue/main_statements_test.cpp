/*
 * Types different texts at the mode prompt of headless runs and tells from the rows which way the
 * program went. Row 0 is empty, row 1 holds the prompt, row 2 the typed mode, and row 3 the first
 * output after it, if the mode was accepted.
 */
#include <gtest/gtest.h>

#include "runtime/cp866_text.h"
#include "support/headless_run.h"
#include "support/in_scratch_directory.h"

namespace {

const std::string prompt(cp866("    Ввести значения с клавиатуры (1) / считать с файла (2)").view());

class MainStatements : public InScratchDirectory {};

// None of these selects mode 1 or 2, so no coefficients are read and the echoed equations have no
// terms on the left.
TEST_F(MainStatements, AnyOtherModeEchoesTheZeroSystemAndStopsInTheSolver) {
  for (const char* mode : {"0", "3", "-1", "+0", "$FFFFFFFF"}) {
    const auto run = runHeadless(std::string(mode) + "\r\r");
    const std::vector<std::string> expected = {"", prompt, mode, " =  0;", " =  0;", " =  0;"};
    EXPECT_EQ(run.rows, expected) << mode;
    EXPECT_EQ(run.exitCode, 200) << mode;
    EXPECT_EQ(run.message.substr(0, 21), "Runtime error 200 at ") << mode;
  }
}

// 65537 is 65536 + 1 and so acts as mode 1; 65538 acts as mode 2.
TEST_F(MainStatements, TheModeIsTheLow16BitsOfTheInteger) {
  writeFile("Coef.txt", "1 0 0 0 1 0 0 0 1 4 5 6");
  const std::string keyboardHeading(cp866("   введите коэф. а[i,j]").view());
  const struct {
    const char* line;
    std::string fourthRow;
  } cases[] = {
      {"65537", keyboardHeading},
      {"$2", " 1J1 =  4;"},
      {"2 and more text", " 1J1 =  4;"},
      {"65538", " 1J1 =  4;"},
  };
  for (const auto& c : cases) {
    const auto run = runHeadless(std::string(c.line) + "\r\r");
    ASSERT_GE(run.rows.size(), 4u) << c.line;
    EXPECT_EQ(run.rows[3], c.fourthRow) << c.line;
  }
}

// Each empty Enter moves the cursor down a row, which puts the mode in row 4 instead of 2.
TEST_F(MainStatements, EmptyLinesBeforeTheModeAreSkipped) {
  const auto run = runHeadless("\r\r3\r\r");
  ASSERT_GE(run.rows.size(), 7u);
  EXPECT_EQ(run.rows[4], "3");
  EXPECT_EQ(run.rows[5], " =  0;");
  EXPECT_EQ(run.exitCode, 200);
}

// 2147483648 is one more than a signed 32-bit integer can hold.
TEST_F(MainStatements, AModeThatIsNotAnIntegerStopsWithError106) {
  for (const char* mode : {"12abc", "1.0", "one", "+", "$", "2147483648"}) {
    const auto run = runHeadless(std::string(mode) + "\r");
    EXPECT_EQ(run.exitCode, 106) << mode;
    EXPECT_EQ(run.message.substr(0, 21), "Runtime error 106 at ") << mode;
    EXPECT_EQ(run.rows.size(), 3u) << mode;
  }
}

TEST_F(MainStatements, ThirtyTwoZerosThenOneReadAsZero) {
  // The integer token is cut at 32 characters; the 1 is discarded with the line.
  const auto run = runHeadless(std::string(32, '0') + "1\r\r");
  // Had the 33rd character counted, the value would be 1 and this row the keyboard heading.
  EXPECT_EQ(run.rows[3], " =  0;");
  EXPECT_EQ(run.exitCode, 200);
}

}  // namespace
