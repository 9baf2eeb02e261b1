/*
 * Runs the whole program headless in file mode against a Coef.txt written by each test, and judges
 * the reading by what the screen echoes, the exit code and the error message. Twelve numbers are
 * expected: the nine coefficients row by row, then the three right sides. Most tests go through
 * one fixture helper that writes the file, runs and cuts the echo out of the screen rows; those
 * that expect a stop before the echo look at the run directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/headless_run.h"
#include "support/in_scratch_directory.h"
#include "support/sample_system.h"

namespace {

class CoefficientFile : public InScratchDirectory {
 protected:
  // The three echoed equations of a run in file mode.
  std::vector<std::string> echoOf(const std::string& contents, int* exitCode = nullptr) {
    writeFile("Coef.txt", contents);
    // The 2 and its Enter choose file mode; the second Enter ends the wait after the echo.
    const auto run = runHeadless("2\r\r");
    if (exitCode) *exitCode = run.exitCode;
    // Rows 0 to 2 are the empty line, the prompt and the typed 2, so the echo is rows 3 to 5. A
    // run that stopped earlier gives back all its rows, and a failed comparison then shows them.
    if (run.rows.size() < 6) return run.rows;
    return {run.rows.begin() + 3, run.rows.begin() + 6};
  }
};

TEST_F(CoefficientFile, NumbersMayStandAnywhereOnTheLines) {
  const std::string layouts[] = {
      sampleOnOneLine,
      sampleCoefficientFile,
      "30\n-10\n0\n-10\n40\n-20\n0\n-20\n50\n5\n0\n-3\n",
      "30 -10 0\r\n-10 40 -20\r\n0\t-20\t50\r\n\r\n  5 0 -3\r\n",
      "30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3 99 junk that is never read",
      "30\n-10\n0\t-10  40\r\n-20\n\n0 -20 50 5\t0 -3 77 junk\n",
      sampleOnOneLine + "\x1A this is after the end",
  };
  for (const std::string& layout : layouts) {
    int exitCode = 0;
    EXPECT_EQ(echoOf(layout, &exitCode), sampleEcho) << layout;
    EXPECT_EQ(exitCode, 1) << layout;  // solved; then no graphics here
  }
}

TEST_F(CoefficientFile, AByteOrderMarkAtTheStartIsSkippedAndNowhereElse) {
  int exitCode = 0;
  EXPECT_EQ(echoOf("\xEF\xBB\xBF" "30 -10 0\n-10 40 -20\n0 -20 50\n5 0 -3\n", &exitCode), sampleEcho);
  EXPECT_EQ(exitCode, 1);
  const struct {
    // An incomplete mark, or a whole one later on, belongs to the token it touches. The literals
    // are split because a hex escape would otherwise take in the digits after it.
    const char* contents;
    const char* explanation;
  } notAMark[] = {
      {"\xEF\xBB" "30 1", "mesh3: '\u044f\\xBB" "30' in Coef.txt is not a number\n"},
      {"30 \xEF\xBB\xBF" "1", "mesh3: '\u044f\\xBB\\xBF" "1' in Coef.txt is not a number\n"},
  };
  for (const auto& c : notAMark) {
    writeFile("Coef.txt", c.contents);
    const auto run = runHeadless("2\r\r");
    EXPECT_EQ(run.exitCode, 106) << c.contents;
    EXPECT_TRUE(run.message.ends_with(c.explanation)) << run.message;
  }
}

TEST_F(CoefficientFile, MissingNumbersReadAsZero) {
  const struct {
    const char* contents;
    std::vector<std::string> echo;
  } cases[] = {
      {"1 0 0 0 1 0 0 0 1 4", {" 1J1 =  4;", " +  1J2 =  0;", " +  1J3 =  0;"}},
      {"1 0 0 0 1 0 0 0 1", {" 1J1 =  0;", " +  1J2 =  0;", " +  1J3 =  0;"}},
      {"30 -10 0 -10 40 -20 0 -20 50\n", {"30J1 - 10J2 =  0;", " - 10J1 + 40J2 - 20J3 =  0;", " - 20J2 + 50J3 =  0;"}},
      {"1 0 0 0 1 \x1A 0 0 1 4 5 6", {" 1J1 =  0;", " +  1J2 =  0;", " =  0;"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(echoOf(c.contents), c.echo) << c.contents;
  }
}

TEST_F(CoefficientFile, AnEmptyFileIsTheZeroSystem) {
  int exitCode = 0;
  EXPECT_EQ(echoOf("", &exitCode), (std::vector<std::string>{" =  0;", " =  0;", " =  0;"}));
  // The zero system is echoed in full before the run stops with 200 instead of reaching the 1 of a
  // solved one.
  EXPECT_EQ(exitCode, 200);
}

TEST_F(CoefficientFile, AnInvalidNumberStopsWithError106) {
  writeFile("Coef.txt", "30 -10 3,25 1 1 1 1 1 1 1 1 1");
  const auto run = runHeadless("2\r\r");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.message.substr(0, 21), "Runtime error 106 at ");
  // The bad token is the third number, and nothing is echoed, not even the two before it.
  EXPECT_EQ(run.rows.size(), 3u);
}

TEST_F(CoefficientFile, NoFileStopsWithError2AndNothingElseShown) {
  const auto run = runHeadless("2\r\r");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.message.substr(0, 21), "Runtime error 002 at ");
  EXPECT_EQ(run.rows.size(), 3u);  // the empty line, the prompt, the typed 2
}

TEST_F(CoefficientFile, TheFileIsNeverWritten) {
  const std::string& contents = sampleOnOneLine;
  writeFile("Coef.txt", contents);
  ::chmod("Coef.txt", 0444);
  runHeadless("2\r\r");
  // Mode 0444 does not hold back root, so the bytes themselves are compared after the run.
  std::ifstream in("Coef.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contents);
}

}  // namespace
