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
constexpr std::string_view sixelGeometryQuery = "\x1b[?2;1;0S";
constexpr std::string_view textAreaQuery = "\x1b[14t";
constexpr std::string_view cellSizeQuery = "\x1b[16t";
constexpr std::string_view deviceStatusQuery = "\x1b[5n";
constexpr std::string_view deviceAttributesQuery = "\x1b[c";

std::string questionsFor(Multiplexer multiplexer) {
  const bool inTmux = multiplexer == Multiplexer::tmux;
  const auto outside = [inTmux](std::string_view question) {
    return inTmux ? tmuxPassthrough(question) : std::string(question);
  };
  std::string questions(saveCursor);
  questions += outside(kittyQuery(kittyQueryId));
  questions += restoreCursorAndEraseLine;
  questions += outside(colourRegistersQuery);
  questions += outside(sixelGeometryQuery);
  questions += textAreaQuery;
  questions += cellSizeQuery;
  if (inTmux) {
    questions += outside(deviceStatusQuery);
  }
  questions += deviceAttributesQuery;
  return questions;
}

// Whether the replies so far, seen in the order they come, hold the last
// answers: the device attributes, and under tmux the outside terminal's
// status too. The keyboard keeps it for the replies that come late.
struct LastAnswers {
  bool statusAsked;
  bool attributesSeen = false;
  bool statusSeen = false;

  bool operator()(std::string_view reply) {
    attributesSeen = attributesSeen || isDeviceAttributesReply(reply);
    statusSeen = statusSeen || isDeviceStatusReply(reply);
    return attributesSeen && (statusSeen || !statusAsked);
  }
};

}  // namespace

TerminalAnswers askTerminal(int outputFd, TerminalKeyboard& keyboard, Multiplexer multiplexer,
                            std::chrono::milliseconds timeout) {
  TerminalAnswers answers;
  if (!writeAll(outputFd, questionsFor(multiplexer))) {
    return answers;
  }
  const auto asked = TerminalKeyboard::Clock::now();
  for (const std::string& reply : keyboard.collectReplies(asked + timeout, asked + lateAnswersFor(timeout),
                                                          LastAnswers{multiplexer == Multiplexer::tmux})) {
    takeReply(answers, reply);
  }
  return answers;
}
