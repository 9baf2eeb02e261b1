// mesh3 with pipes for input and output and no terminal, as a script runs it:
// the output is a plain transcript of what the terminal would have shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

// The lines of the text, each without its LF or CR LF.
std::vector<std::string> transcriptLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass cuts one line at its LF and moves start past it, so "a\r\n\nb" gives "a", "" and,
  // from the step after the loop, "b".
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  // Text after the last LF still counts as a line, while text that ends in LF adds no empty one;
  // empty text gives no lines.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool isControlByteOtherThanLineEnd(char c) {
  // Where char is signed, the bytes of UTF-8 letters (0x80 and up) are negative and would pass for
  // control bytes below 0x20 without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\r' && c != '\n') || byte == 0x7f;
}

TEST(PipedTranscript, FileModeIsPlainTextEndingWithTheGraphicsGuard) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  const PipedResult r = runPiped(mesh3In(directory.path()), "2\n\n");

  EXPECT_EQ(r.exit, ExitStatus::exitedWith(1));
  EXPECT_EQ(r.errorOutput, noDisplayMessage(sampleCurrents));
  EXPECT_TRUE(std::none_of(r.output.begin(), r.output.end(), isControlByteOtherThanLineEnd))
      << testing::PrintToString(r.output);
  // A pipe echoes nothing, so the "2" after the prompt is output of the program itself.
  const std::vector<std::string> expected{
      "", modePrompt, "2", sampleEcho[0], sampleEcho[1], sampleEcho[2], "", graphicsGuardLine,
  };
  EXPECT_EQ(transcriptLines(r.output), expected) << testing::PrintToString(r.output);
  // transcriptLines gives the same lines with or without a final LF, so the comparison above
  // cannot tell.
  EXPECT_TRUE(r.output.ends_with('\n')) << "the last line is not ended";
}

TEST(PipedTranscript, ZeroSystemRunIsPlainTextAndStopsWithDivisionByZero) {
  ScratchDirectory directory;
  const PipedResult r = runPiped(mesh3In(directory.path()), "3\n\n");
  EXPECT_EQ(r.exit, ExitStatus::exitedWith(200));
  EXPECT_TRUE(matchesWhole(r.errorOutput, explainedRuntimeErrorPattern(200))) << testing::PrintToString(r.errorOutput);
  EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << testing::PrintToString(r.output);

  const std::vector<std::string> lines = transcriptLines(r.output);
  const auto prompt = std::find(lines.begin(), lines.end(), modePrompt);
  // Has to stop the test here: with no prompt found, prompt + 1 below would step past the end.
  ASSERT_NE(prompt, lines.end()) << "no prompt line in " << testing::PrintToString(r.output);
  const std::vector<std::string> afterPrompt(prompt + 1, lines.end());
  const std::vector<std::string> echoAndSystem{"3", " =  0;", " =  0;", " =  0;"};
  // Guards the begin() + 4 below; lines after those four are left unchecked.
  ASSERT_GE(afterPrompt.size(), echoAndSystem.size()) << testing::PrintToString(r.output);
  EXPECT_EQ(std::vector<std::string>(afterPrompt.begin(), afterPrompt.begin() + 4), echoAndSystem);
}

TEST(PipedTranscript, InputEndingBeforeTheModeStopsWithAMessage) {
  ScratchDirectory directory;
  const PipedResult r = runPiped(mesh3In(directory.path()), "");
  // The kind is checked apart from the value, so that an end by a signal does not pass as a
  // non-zero exit code.
  EXPECT_EQ(r.exit.kind, ExitStatus::Kind::exited) << testing::PrintToString(r.exit);
  EXPECT_NE(r.exit.value, 0);
  EXPECT_NE(r.output.find(modePrompt), std::string::npos) << testing::PrintToString(r.output);
  // Any message will do, if it has at least one character that is not white space and ends with a
  // line feed.
  EXPECT_TRUE(matchesWhole(r.errorOutput, "[\\s\\S]*\\S[\\s\\S]*\n")) << testing::PrintToString(r.errorOutput);
}

}  // namespace
}  // namespace e2e
