// The plain-words line after the run-time error message, for the stops the
// real program cannot easily be brought to (no free file handle, the disk
// faults) and for the quoting of a rejected token; the others are tested
// through the program in tests/e2e/stop_explanation_test.cpp.
#include "dialogue/stop_explanation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

ProgramStop runtimeError(int code) { return {code, CodeLocation{0x1234, 0x0042}, {}}; }

TEST(StopExplanation, FileTroublesNameTheFileTheDirectoryAndTheReason) {
  const std::string directory = std::filesystem::current_path().string();
  const struct {
    int code;
    std::string line;
  } cases[] = {
      {4, "mesh3: Coef.txt in " + directory + " could not be opened: too many files are open\n"},
      {150, "mesh3: Coef.txt in " + directory + " could not be read: a disk fault, the disk is write-protected (150)\n"},
      {161, "mesh3: Coef.txt in " + directory + " could not be read: a disk fault, read fault (161)\n"},
      {162, "mesh3: Coef.txt in " + directory + " could not be read: a disk fault, general failure (162)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(explainStop(runtimeError(c.code), IoResult{}), c.line) << c.code;
  }
}

TEST(StopExplanation, OnlyRuntimeErrorsWithAKnownCauseAreExplained) {
  EXPECT_EQ(explainStop(runtimeError(103), IoResult{}), "");
  EXPECT_EQ(explainStop(runtimeError(149), IoResult{}), "");
  EXPECT_EQ(explainStop(runtimeError(163), IoResult{}), "");
  // A 106 without the token kept says nothing rather than something wrong.
  EXPECT_EQ(explainStop(runtimeError(106), IoResult{}), "");
  // Stops that are no run-time error: the normal end, the guard, Ctrl-C.
  for (const int exitCode : {0, 1, 2, 255}) {
    EXPECT_EQ(explainStop(ProgramStop{exitCode, std::nullopt, {}}, IoResult{}), "") << exitCode;
  }
}

TEST(StopExplanation, TokensAreQuotedShortAndReadable) {
  const std::string forty(40, '9');
  const struct {
    std::string token;
    std::string quoted;
  } cases[] = {
      {"12abc", "'12abc'"},
      {"\x8f\xe0\xa8", "'\u041f\u0440\u0438'"},  // CP866 letters shown as their glyphs
      {"\xf0\xf7", "'\u0401\u045e'"},
      // The non-breaking blank, line graphics and symbols could not be told apart from blanks and noise.
      {"\xff\xfe" "3", "'\\xFF\\xFE3'"},
      {"1\xb3" "2\xf8", "'1\\xB32\\xF8'"},
      {"1\x7f" "2", "'1\\x7F2'"},
      {"\x01", "'\\x01'"},
      {forty, "'" + forty + "'"},
      {forty + "1", "'" + std::string(37, '9') + "...'"},
      // An escape counts as the four characters it shows.
      {std::string(36, 'a') + "\x7f", "'" + std::string(36, 'a') + "\\x7F'"},
      {std::string(36, 'a') + "\x7f" "b", "'" + std::string(36, 'a') + "...'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quotedToken(c.token), c.quoted) << c.token;
  }
}

}  // namespace
