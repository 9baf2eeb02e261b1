// mesh3 with pipes for input and output and no terminal, as a script runs it:
// the output is a plain transcript of the dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "e2e/mesh3_program.h"
#include "e2e/support/piped_run.h"
#include "e2e/support/scratch_directory.h"

namespace e2e {
namespace {

// Lines without their CR LF or LF.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(PipedTranscript, ZeroSystemRunIsPlainTextAndStopsWithDivisionByZero) {
  ScratchDirectory directory;
  const PipedResult r = runPiped(mesh3In(directory.path()), "3\n\n");
  EXPECT_EQ(r.exit, ExitStatus::exitedWith(200));
  EXPECT_TRUE(matchesWhole(r.errorOutput, explainedRuntimeErrorPattern(200))) << testing::PrintToString(r.errorOutput);
  EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << testing::PrintToString(r.output);

  const std::vector<std::string> lines = linesOf(r.output);
  const auto prompt = std::find(lines.begin(), lines.end(), modePrompt);
  ASSERT_NE(prompt, lines.end()) << "no prompt line in " << testing::PrintToString(r.output);
  const std::vector<std::string> afterPrompt(prompt + 1, lines.end());
  const std::vector<std::string> echoAndSystem{"3", " =  0;", " =  0;", " =  0;"};
  ASSERT_GE(afterPrompt.size(), echoAndSystem.size()) << testing::PrintToString(r.output);
  EXPECT_EQ(std::vector<std::string>(afterPrompt.begin(), afterPrompt.begin() + 4), echoAndSystem);
}

TEST(PipedTranscript, InputEndingBeforeTheModeStopsWithAMessage) {
  ScratchDirectory directory;
  const PipedResult r = runPiped(mesh3In(directory.path()), "");
  EXPECT_EQ(r.exit.kind, ExitStatus::Kind::exited) << testing::PrintToString(r.exit);
  EXPECT_NE(r.exit.value, 0);
  EXPECT_NE(r.output.find(modePrompt), std::string::npos) << testing::PrintToString(r.output);
  EXPECT_TRUE(matchesWhole(r.errorOutput, "[\\s\\S]*\\S[\\s\\S]*\n")) << testing::PrintToString(r.errorOutput);
}

}  // namespace
}  // namespace e2e
