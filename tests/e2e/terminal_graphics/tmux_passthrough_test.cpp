// mesh3 inside a real tmux (allow-passthrough on) whose own terminal is an
// answering terminal like kitty: tmux answers the device attributes at once
// itself, and the kitty answer of the terminal outside comes back through it
// later. mesh3 waits for it, so the kitty picture reaches the terminal
// outside, and nothing of the answers is left for the shell in the pane.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/terminal_graphics/picture_run.h"
#include "support/pictures/terminal_images.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace {

using e2e::ExitStatus;

bool tmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text tmux shows, without its control sequences: tmux draws a line in
// pieces, with colours and cursor moves between them wherever it likes.
std::string shownText(const std::string& output) {
  std::string text;
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] != '\x1b') {
      text += output[i];
    } else if (i + 1 < output.size() && output[i + 1] == '[') {
      for (i += 2; i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7E); ++i) {
      }
    } else {
      ++i;  // ESC and one more: ESC ( B, ESC 7...
      if (i < output.size() && (output[i] == '(' || output[i] == ')')) ++i;
    }
  }
  return text;
}

// The tmux server leaves its client's process group and would outlive a
// test that ends early, with mesh3 in it: ended with the test.
class TmuxServerEnd {
 public:
  explicit TmuxServerEnd(std::filesystem::path socketDirectory) : socketDirectory_(std::move(socketDirectory)) {}
  TmuxServerEnd(const TmuxServerEnd&) = delete;
  TmuxServerEnd& operator=(const TmuxServerEnd&) = delete;
  ~TmuxServerEnd() {
    const std::string command = "TMUX_TMPDIR='" + socketDirectory_.string() + "' tmux kill-server >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
  }

 private:
  std::filesystem::path socketDirectory_;
};

bool waitForShown(AnsweringTerminal& terminal, const std::string& text) {
  return terminal.waitUntil(
      [&text](const std::string& output) { return shownText(output).find(text) != std::string::npos; });
}

TEST(TmuxPassthrough, TheKittyPictureReachesTheTerminalOutsideAndNoAnswerReachesThePane) {
  if (!tmuxInstalled()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  ScratchDirectory directory;
  std::ofstream(directory.path() / "tmux.conf") << "set -g allow-passthrough on\n"
                                                   "set -sg escape-time 10\n"
                                                   "set -g default-terminal tmux-256color\n"
                                                   "set -g status off\n";
  // In the pane: mesh3, then what the pane's terminal holds unread, for 0.3 s.
  const std::string pane = "'" MESH3_PROGRAM "' 2> errors; echo $? > exit-code; "
                           "stty raw -echo min 0 time 3; cat > left-unread";
  AnsweringTerminalOptions options = onAnsweringTerminal(directory.path(), {kittyTerminal});
  options.launch.program = "/usr/bin/env";
  options.launch.arguments = {"tmux", "-f", (directory.path() / "tmux.conf").string(), "new-session", pane};
  options.launch.environment = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin",
                                "HOME=" + directory.path().string(), "TMUX_TMPDIR=" + directory.path().string()};
  const TmuxServerEnd serverEnd(directory.path());
  AnsweringTerminal terminal(options);
  ASSERT_TRUE(waitForShown(terminal, "(2)")) << e2e::visibleTail(terminal.output(), 200);
  terminal.sendKeys("2\r");
  ASSERT_TRUE(waitForShown(terminal, "50J3 = -3;")) << e2e::visibleTail(terminal.output(), 200);
  terminal.sendKeys("\r");
  ASSERT_TRUE(terminal.waitUntil([](const std::string& out) { return !imagesSentIn(out).empty(); }))
      << fileText(directory.path() / "errors");

  const std::vector<SentImage> images = imagesSentIn(terminal.output());
  EXPECT_EQ(images.front().kind, SentImageKind::kitty);
  std::string error;
  const std::optional<RgbPicture> shown = decodeSentImage(images.front(), error);
  ASSERT_TRUE(shown) << error;
  EXPECT_EQ(changedCells(*shown, recordedResultsScreen(), 1), std::set<int>{});

  terminal.sendKeys("\r");
  EXPECT_EQ(terminal.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(fileText(directory.path() / "exit-code"), "0\n");
  EXPECT_EQ(fileText(directory.path() / "errors"), "");
  EXPECT_EQ(fileText(directory.path() / "left-unread"), "");
}

}  // namespace
