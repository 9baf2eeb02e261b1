#include "support/terminal/answering_terminal.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int pumpSliceMs = 20;
constexpr int settleMs = 100;

}  // namespace

AnsweringTerminal::AnsweringTerminal(const AnsweringTerminalOptions& options)
    : answering_(options.answering), holdOutputAfterAnswering_(options.holdOutputAfterAnswering) {
  child_ = std::make_unique<e2e::PtyChild>(
      e2e::PtyChildOptions{options.launch, options.rows, options.columns, options.pixelWidth, options.pixelHeight,
                           "", false},
      [this](std::string_view) { answerQuestions(); });
}

void AnsweringTerminal::answerQuestions() {
  const std::string& output = child_->rawOutput();
  for (;;) {
    // The questions are searched for a whole sequence at a time; one cut in
    // two by a read is found with the next piece.
    const std::size_t kitty = output.find("\x1b_Ga=q", lookedAt_);
    const std::size_t textArea = output.find("\x1b[14t", lookedAt_);
    const std::size_t attributes = output.find("\x1b[c", lookedAt_);
    if (kitty != std::string::npos && (attributes == std::string::npos || kitty < attributes)) {
      kittyAsked_ = true;
    }
    if (textArea != std::string::npos && (attributes == std::string::npos || textArea < attributes)) {
      textAreaAsked_ = true;
    }
    if (attributes == std::string::npos) {
      return;
    }
    lookedAt_ = attributes + 3;
    askedAt_ = e2e::Clock::now();
    std::this_thread::sleep_for(answering_.answerDelay);
    std::string answers;
    if (kittyAsked_ && answering_.kittyGraphics) answers += "\x1b_Gi=31;OK\x1b\\";
    if (textAreaAsked_) answers += answering_.textAreaInPixels;
    answers += answering_.deviceAttributes;
    kittyAsked_ = textAreaAsked_ = false;
    child_->sendKeys(answers);
    if (holdOutputAfterAnswering_) {
      child_->holdOutput();
      holdOutputAfterAnswering_ = false;
    }
  }
}

bool AnsweringTerminal::waitForOutput(std::string_view text, e2e::Duration timeout) {
  return waitUntil([text](const std::string& output) { return output.find(text) != std::string::npos; }, timeout);
}

bool AnsweringTerminal::waitUntil(const std::function<bool(const std::string&)>& done, e2e::Duration timeout) {
  const auto deadline = e2e::Clock::now() + timeout;
  bool ended = false;
  while (!done(child_->rawOutput())) {
    const int left = e2e::millisecondsUntil(deadline);
    if (left == 0 || ended) {
      return false;  // at the deadline, or ended and everything it wrote has been read
    }
    child_->pump(std::min(left, pumpSliceMs));
    if (child_->pollExit()) {
      child_->pump(settleMs);
      ended = true;
    }
  }
  return true;
}
