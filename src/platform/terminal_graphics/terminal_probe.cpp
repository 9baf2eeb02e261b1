#include "platform/terminal_graphics/terminal_probe.h"

#include <string>

#include "platform/process/write_all.h"
#include "platform/terminal_graphics/kitty_image.h"
#include "platform/terminal_graphics/multiplexer_passthrough.h"

namespace {

// A terminal that does not know the kitty query's APC string may show it as
// text: the cursor is saved before it and put back after it, and what was
// shown from there to the end of the line is erased.
constexpr std::string_view saveCursor = "\x1b" "7";
constexpr std::string_view restoreCursorAndEraseLine = "\x1b" "8\x1b[K";
constexpr std::string_view colourRegistersQuery = "\x1b[?1;1;0S";
// The largest sixel picture the terminal shows at all (Pa 4, the maximum):
// the current value (Pa 1) is bounded by the window as it was when asked,
// and the window's size, which may change, is read from the window itself.
constexpr std::string_view sixelGeometryQuery = "\x1b[?2;4;0S";
constexpr std::string_view textAreaQuery = "\x1b[14t";
constexpr std::string_view cellSizeQuery = "\x1b[16t";
constexpr std::string_view deviceStatusQuery = "\x1b[5n";
constexpr std::string_view deviceAttributesQuery = "\x1b[c";

// Under tmux the questions for the terminal outside go through its
// passthrough, and that terminal's status answer closes them.
struct AskedTerminal {
  bool inTmux;

  std::string outside(std::string_view question) const {
    return inTmux ? tmuxPassthrough(question) : std::string(question);
  }
  std::string outsideStatus() const { return inTmux ? outside(deviceStatusQuery) : std::string(); }
};

std::string whatItShows(const AskedTerminal& terminal) {
  std::string questions(saveCursor);
  questions += terminal.outside(kittyQuery(kittyQueryId));
  questions += restoreCursorAndEraseLine;
  questions += textAreaQuery;
  questions += cellSizeQuery;
  questions += terminal.outsideStatus();
  questions += deviceAttributesQuery;
  return questions;
}

std::string sixelLimits(const AskedTerminal& terminal) {
  const std::string questions = terminal.outside(colourRegistersQuery) + terminal.outside(sixelGeometryQuery);
  return questions + (terminal.inTmux ? terminal.outsideStatus() : std::string(deviceAttributesQuery));
}

// Whether the replies so far, seen in the order they come, hold the last
// answers: the device attributes and (under tmux) the outside terminal's
// status, as far as they were asked. The keyboard keeps it for the replies
// that come late.
struct LastAnswers {
  bool attributesAsked;
  bool statusAsked;
  bool attributesSeen = false;
  bool statusSeen = false;

  bool operator()(std::string_view reply) {
    attributesSeen = attributesSeen || isDeviceAttributesReply(reply);
    statusSeen = statusSeen || isDeviceStatusReply(reply);
    return (attributesSeen || !attributesAsked) && (statusSeen || !statusAsked);
  }
};

// The questions asked and their answers taken in.
void ask(int outputFd, TerminalKeyboard& keyboard, const std::string& questions, LastAnswers last,
         std::chrono::milliseconds timeout, TerminalAnswers& answers) {
  if (!writeAll(outputFd, questions)) {
    return;
  }
  const auto asked = TerminalKeyboard::Clock::now();
  for (const std::string& reply : keyboard.collectReplies(asked + timeout, asked + lateAnswersFor(timeout), last)) {
    takeReply(answers, reply);
  }
}

}  // namespace

TerminalAnswers askTerminal(int outputFd, TerminalKeyboard& keyboard, Multiplexer multiplexer,
                            std::chrono::milliseconds timeout) {
  const AskedTerminal terminal{multiplexer == Multiplexer::tmux};
  TerminalAnswers answers;
  ask(outputFd, keyboard, whatItShows(terminal), {true, terminal.inTmux}, timeout, answers);
  const bool allAnswered = answers.deviceAttributes && (answers.deviceStatus || !terminal.inTmux);
  if (allAnswered && answers.sixel && !answers.kittyGraphics) {
    ask(outputFd, keyboard, sixelLimits(terminal), {!terminal.inTmux, terminal.inTmux}, timeout, answers);
  }
  return answers;
}
