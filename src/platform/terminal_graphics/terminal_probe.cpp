#include "platform/terminal_graphics/terminal_probe.h"

#include "platform/terminal_graphics/kitty_image.h"
#include "platform/terminal_graphics/multiplexer_passthrough.h"
#include "platform/process/write_all.h"

namespace {

// A terminal that does not know the kitty query's APC string may show it as
// text: the cursor is saved before it and put back after it, and what was
// shown from there to the end of the line is erased.
constexpr std::string_view saveCursor = "\x1b" "7";
constexpr std::string_view restoreCursorAndEraseLine = "\x1b" "8\x1b[K";
constexpr std::string_view textAreaQuery = "\x1b[14t";
constexpr std::string_view cellSizeQuery = "\x1b[16t";
constexpr std::string_view deviceAttributesQuery = "\x1b[c";

}  // namespace

TerminalAnswers askTerminal(int outputFd, TerminalKeyboard& keyboard, Multiplexer multiplexer,
                            std::chrono::milliseconds timeout) {
  const std::string kitty = kittyQuery(kittyQueryId);
  std::string questions(saveCursor);
  questions += multiplexer == Multiplexer::tmux ? tmuxPassthrough(kitty) : kitty;
  questions += restoreCursorAndEraseLine;
  questions += textAreaQuery;
  questions += cellSizeQuery;
  questions += deviceAttributesQuery;
  TerminalAnswers answers;
  if (!writeAll(outputFd, questions)) {
    return answers;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (const std::string& reply : keyboard.collectReplies(deadline, isDeviceAttributesReply)) {
    takeReply(answers, reply);
  }
  return answers;
}
