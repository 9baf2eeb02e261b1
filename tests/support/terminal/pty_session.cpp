/*
 * Joins child and emulator into a loop: pump() feeds output to the emulator, whose replies return
 * as keys.
 */
#include "support/terminal/pty_session.h"

namespace e2e {

PtySession::PtySession(const PtyOptions& options)
    : emulator_(options.rows, options.columns, [this](std::string_view reply) {
        // Still null while screenBeforeStart is fed, so replies to that text are dropped.
        if (child_) child_->sendKeys(reply);
      }) {
  emulator_.feed(options.screenBeforeStart);
  child_ = std::make_unique<PtyChild>(
      PtyChildOptions{options.launch, options.rows, options.columns, 0, 0, options.keysBeforeStart,
                      options.errorOnTerminal},
      [this](std::string_view chunk) { emulator_.feed(chunk); });
}

bool PtySession::waitUntil(const std::function<bool(const TerminalEmulator&)>& condition, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so even a zero timeout gets one look; pump() returns early when
    // output comes, and the condition is tried again.
    if (condition(emulator_)) return true;
    const int left = millisecondsUntil(deadline);
    if (left == 0) return false;
    child_->pump(left);
  }
}

bool PtySession::waitForText(std::string_view text, Duration timeout) {
  return waitUntil([text](const TerminalEmulator& e) { return e.screenText().find(text) != std::string::npos; },
                   timeout);
}

}  // namespace e2e
