// The coefficient dialogue run from a script, input and output piped: the
// output is a plain transcript of what the terminal would have shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/dialogue_texts.h"
#include "e2e/mesh3_program.h"
#include "e2e/support/piped_run.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

// The lines of the text, each without its LF or CR LF.
std::vector<std::string> transcriptLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool isControlByteOtherThanLineEnd(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\r' && c != '\n') || byte == 0x7f;
}

TEST(DialogueTranscript, FileModeFromAScriptIsPlainTextEndingWithTheGraphicsGuard) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  const PipedResult r = runPiped(mesh3In(directory.path()), "2\n\n");

  EXPECT_EQ(r.exit, ExitStatus::exitedWith(1));
  EXPECT_EQ(r.errorOutput, "");
  EXPECT_TRUE(std::none_of(r.output.begin(), r.output.end(), isControlByteOtherThanLineEnd))
      << testing::PrintToString(r.output);
  const std::vector<std::string> expected{
      "", modePrompt, "2", sampleEcho[0], sampleEcho[1], sampleEcho[2], "", graphicsGuardLine,
  };
  EXPECT_EQ(transcriptLines(r.output), expected) << testing::PrintToString(r.output);
  EXPECT_TRUE(r.output.ends_with('\n')) << "the last line is not ended";
}

}  // namespace
}  // namespace e2e
