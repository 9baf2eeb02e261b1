// A keyboard that types a script: the keys of a run given in advance, for the
// tests and the recorder.
//
// Each byte of the script is one character key; CR, LF and CR LF are each one
// Enter. Once the script is used up, readKey reports the end of input, as no
// key will ever come. The break key or a termination can be set to arrive
// right after a chosen number of keys has been read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::string_view script = {});

  // One more key at the end of the script, for keys without a character code.
  void addKey(Key key) { keys_.push_back(key); }
  // The break key arrives once `keys` keys have been read (0: before the first).
  void requestBreakAfter(std::size_t keys) { breakAfter_ = keys; }
  // A termination with the exit code arrives once `keys` keys have been read.
  void requestTerminationAfter(std::size_t keys, int exitCode);

  Key readKey() override;
  StopRequest pendingStop() override;
  int terminationExitCode() override { return terminationExitCode_; }
  // Clears the break flag. The rest of the script is what the user is still
  // going to type, not keys typed ahead, so it stays.
  void discardPending() override;

  std::size_t keysRead() const { return keysRead_; }

 private:
  std::deque<Key> keys_;
  std::size_t keysRead_ = 0;
  std::optional<std::size_t> breakAfter_;
  std::optional<std::size_t> terminationAfter_;
  int terminationExitCode_ = 0;
};
