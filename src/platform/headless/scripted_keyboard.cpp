/*
 * Turns a script into a queue of keys and hands them out one by one, counting them. That count
 * decides when a requested stop is due: with a limit of 3, pendingStop reports it once the third
 * key has been read. Reads past the end of the queue are not counted.
 */
#include "platform/headless/scripted_keyboard.h"

#include "platform/charset/control_codes.h"

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == control::carriageReturn || c == control::lineFeed) {
      keys_.push_back({KeyKind::character, control::enter});
      // The LF of a CR LF is skipped here, so the pair gives one Enter, while LF CR gives two.
      if (c == control::carriageReturn && i + 1 < script.size() && script[i + 1] == control::lineFeed) {
        ++i;
      }
      continue;
    }
    keys_.push_back({KeyKind::character, static_cast<std::uint8_t>(c)});
  }
}

void ScriptedKeyboard::requestTerminationAfter(std::size_t keys, int exitCode) {
  terminationAfter_ = keys;
  terminationExitCode_ = exitCode;
}

Key ScriptedKeyboard::readKey() {
  if (keys_.empty()) {
    return {KeyKind::endOfInput, 0};
  }
  const Key key = keys_.front();
  keys_.pop_front();
  ++keysRead_;
  return key;
}

StopRequest ScriptedKeyboard::pendingStop() {
  // Tested first, so a termination wins over a break when both are due.
  if (terminationAfter_ && keysRead_ >= *terminationAfter_) {
    return StopRequest::terminate;
  }
  if (breakAfter_ && keysRead_ >= *breakAfter_) {
    return StopRequest::breakKey;
  }
  return StopRequest::none;
}

void ScriptedKeyboard::discardPending() { breakAfter_.reset(); }
