/*
 * Runs a program on a pseudo-terminal and plays the terminal's side: a callback on the child's
 * output searches for known questions, collects the configured answers and sends them when a
 * closing question arrives. The waiting methods pump the child in short slices, so questions are
 * met and answered while a test waits for output.
 */
#include "support/terminal/answering_terminal.h"

#include <algorithm>
#include <array>
#include <thread>

namespace {

constexpr int pumpSliceMs = 20;
constexpr int settleMs = 100;

// The questions answered, each found whole (inside tmux's passthrough too,
// where its Esc comes doubled). The last two close a batch.
constexpr std::string_view kittyQuestion = "\x1b_Ga=q";
constexpr std::string_view textAreaQuestion = "\x1b[14t";
constexpr std::string_view cellQuestion = "\x1b[16t";
constexpr std::string_view sixelGeometryQuestion = "\x1b[?2;4;0S";
constexpr std::string_view statusQuestion = "\x1b[5n";
constexpr std::string_view attributesQuestion = "\x1b[c";
// The order here does not matter: the earliest match in the output wins, and no entry is the
// beginning of another.
constexpr std::array<std::string_view, 6> questions = {kittyQuestion,         textAreaQuestion, cellQuestion,
                                                       sixelGeometryQuestion, statusQuestion,   attributesQuestion};

}  // namespace

AnsweringTerminal::AnsweringTerminal(const AnsweringTerminalOptions& options)
    : answering_(options.answering), holdOutputAfterAnswering_(options.holdOutputAfterAnswering) {
  // Created last because the callback uses the other members; being declared last, it is also
  // destroyed before them.
  child_ = std::make_unique<e2e::PtyChild>(
      e2e::PtyChildOptions{options.launch, options.rows, options.columns, options.pixelWidth, options.pixelHeight,
                           "", false},
      [this](std::string_view) { answerQuestions(); });
}

void AnsweringTerminal::answerQuestions() {
  const std::string& output = child_->rawOutput();
  for (;;) {
    // The earliest question not yet answered; one cut in two by a read is
    // found with the next piece.
    std::size_t first = std::string::npos;
    std::string_view question;
    for (const std::string_view q : questions) {
      const std::size_t at = output.find(q, lookedAt_);
      // A question not found gives npos, the largest size_t, so it never counts as earlier.
      if (at < first) {
        first = at;
        question = q;
      }
    }
    if (first == std::string::npos) {
      return;
    }
    // Moves only past a question that was found: a 5-byte one at offset 10 sets it to 15. Text
    // without a match is searched again next time.
    lookedAt_ = first + question.size();
    answers_ += answerTo(question);
    if (question == attributesQuestion || question == statusQuestion) {
      // Taken before the delay, so it marks when the question was seen, not when it was answered.
      // A later CSI c overwrites it.
      if (question == attributesQuestion) askedAt_ = e2e::Clock::now();
      // Blocks the calling thread, so this object handles no further output until the answers are
      // sent.
      std::this_thread::sleep_for(answering_.answerDelay);
      child_->sendKeys(answers_);
      answers_.clear();
      // The status question closes a batch too but does not trigger the hold; clearing the flag
      // makes it happen once.
      if (question == attributesQuestion && holdOutputAfterAnswering_) {
        child_->holdOutput();
        holdOutputAfterAnswering_ = false;
      }
    }
  }
}

std::string AnsweringTerminal::answerTo(std::string_view question) const {
  if (question == kittyQuestion) return answering_.kittyGraphics ? "\x1b_Gi=31;OK\x1b\\" : "";
  if (question == textAreaQuestion) return answering_.textAreaInPixels;
  if (question == cellQuestion) return answering_.cellSizeInPixels;
  if (question == sixelGeometryQuestion) return answering_.sixelGeometry;
  // Without device attributes the terminal counts as one that answers nothing, so the status gets
  // no reply either.
  if (question == statusQuestion) return answering_.deviceAttributes.empty() ? "" : "\x1b[0n";
  return answering_.deviceAttributes;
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
    // With 7 ms left this pumps for 7, otherwise for 20 at most, so an exit is noticed soon.
    child_->pump(std::min(left, pumpSliceMs));
    if (child_->pollExit()) {
      // Output may still be unread at the exit; after this last read the loop tests `done` once
      // more before giving up.
      child_->pump(settleMs);
      ended = true;
    }
  }
  return true;
}
