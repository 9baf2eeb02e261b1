// A terminal that answers late or oddly, and input shaped like answers (any
// program can write to the terminal, and a paste is input): nothing of it is
// typed, it costs no memory beyond a bound, an answer that comes too late
// for the picture is still read before the shell gets the terminal back, and
// a remote session waits longer for the answers.
#include <gtest/gtest.h>

#include "e2e/terminal_graphics/picture_run.h"
#include "support/pictures/terminal_images.h"
#include "support/process/process_view.h"
#include "support/program/dialogue_texts.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"

namespace {

using e2e::ExitStatus;
using namespace std::string_literals;

std::string repeated(const std::string& piece, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + piece.size());
  while (out.size() < bytes) out += piece;
  return out;
}

// Each shape of input, then a letter: only the letter is drawn, in the next
// teletype cell, in a picture of its own.
TEST(OddAnswers, InputShapedLikeAnswersAtTheResultsScreenTypesNothing) {
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"answers nobody asked for", "\x1b[?62;4c\x1b[4;600;800t\x1b_Gi=31;OK\x1b\\\x1b[?2;0;9;9S\x1b[0n"},
      {"an APC string longer than any answer", "\x1b_G" + std::string(5000, 'A') + "\x1b\\"},
      {"an OSC string longer than any answer", "\x1b]" + std::string(5000, 'A') + "\a"},
      {"a CSI longer than any answer", "\x1b[" + std::string(300, '4') + "t"},
      {"an answer with a NUL in it", "\x1b[4;48\0"s "0;640t"},
  };
  ScratchDirectory directory;
  AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), {kittyTerminal}));
  ASSERT_TRUE(reachResults(terminal));
  std::size_t pictures = picturesOnceQuiet(terminal, 1);
  ASSERT_EQ(pictures, 1u);
  int cell = 0;
  for (const auto& c : cases) {
    terminal.sendKeys(c.input + "b");
    ASSERT_EQ(picturesOnceQuiet(terminal, pictures + 1), pictures + 1) << c.name;
    std::string error;
    const std::optional<RgbPicture> before = sentPicture(terminal.output(), pictures - 1, error);
    const std::optional<RgbPicture> after = sentPicture(terminal.output(), pictures, error);
    ASSERT_TRUE(before && after) << c.name << ": " << error;
    EXPECT_EQ(changedCells(*after, *before, 1), (std::set<int>{cell})) << c.name;
    ++cell;
    ++pictures;
  }
  terminal.sendKeys("\r");
  EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0));
}

// Megabytes of it at the mode prompt leave the memory as it was; the run
// then goes on as usual.
TEST(OddAnswers, MegabytesShapedLikeAnswersAtAPromptCostNoMemory) {
  constexpr std::size_t megabytes = 8 << 20;
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"window reports", repeated("\x1b[t", megabytes)},
      {"OSC strings", repeated("\x1b]0;x\a", megabytes)},
      {"one unfinished CSI", "\x1b[" + std::string(megabytes, '1') + "x"},
  };
  constexpr long allowedGrowthKiB = 4 << 10;
  for (const auto& c : cases) {
    ScratchDirectory directory;
    AnsweringTerminal terminal(onAnsweringTerminal(directory.path(), {plainTerminal}));
    ASSERT_TRUE(terminal.waitForOutput("(2) ")) << c.name;
    const long before = e2e::peakResidentKiB(terminal.child().pid());
    terminal.sendKeys(c.input);
    terminal.sendKeys("2\r");
    ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd)) << c.name;
    EXPECT_LT(e2e::peakResidentKiB(terminal.child().pid()) - before, allowedGrowthKiB) << c.name;
    terminal.sendKeys("\r");
    EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(1)) << c.name << ": the guard stop, no pictures";
  }
}

// mesh3 started by a shell that stays, as at a prompt: what mesh3 leaves
// unread in the terminal's input, the shell would get.
TEST(OddAnswers, SlowAnswersComeBeforeTheShellGetsTheTerminalAndARemoteSessionWaitsForThem) {
  TerminalAnswering slowSixel = sixelTerminal;
  // Later than a local session waits (200 ms), sooner than it drops late answers (600 ms).
  slowSixel.answerDelay = std::chrono::milliseconds(300);
  const struct {
    const char* name;
    std::vector<std::string> environment;
    std::size_t pictures;
    std::string exit;
  } cases[] = {
      {"a local session waits 200 ms: no picture", {}, 0, "exit 1."},
      {"a remote session waits up to a second: the picture", {"SSH_CONNECTION=10.0.0.2 50000 10.0.0.1 22"}, 1,
       "exit 0."},
  };
  for (const auto& c : cases) {
    ScratchDirectory directory;
    AnsweringTerminalOptions options = onAnsweringTerminal(directory.path(), {slowSixel, 25, 80, 800, 600, c.environment});
    options.launch.arguments = {"-c", "'" + options.launch.program + "'; echo \"exit $?.\"; sleep 10"};
    options.launch.program = "/bin/sh";
    AnsweringTerminal terminal(options);
    ASSERT_TRUE(terminal.waitForOutput("(2) ")) << c.name;
    terminal.sendKeys("2\r");
    ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd)) << c.name;
    terminal.sendKeys("\r");
    terminal.waitUntil([](const std::string& out) {
      return !imagesSentIn(out).empty() || out.find(e2e::graphicsGuardLine) != std::string::npos;
    });
    EXPECT_EQ(imagesSentIn(terminal.output()).size(), c.pictures) << c.name;
    if (c.pictures > 0) terminal.sendKeys("\r");
    EXPECT_TRUE(terminal.waitForOutput(c.exit)) << c.name;
    // Long after the answers were sent.
    terminal.waitForOutput("never", std::chrono::seconds(1));
    EXPECT_EQ(terminal.child().unreadInputBytes(), 0) << c.name << ": left for the shell";
  }
}

}  // namespace
