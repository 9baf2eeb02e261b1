// A keyboard that tells when the program starts waiting for a new input
// line: before the first key read and before each read that follows an
// Enter. The keys themselves come from the wrapped keyboard, unchanged. The
// recorder takes a picture of the screen at each of these moments.
#pragma once

#include <functional>

#include "platform/keyboard.h"

class RecordingKeyboard final : public Keyboard {
 public:
  using LineWait = std::function<void()>;

  RecordingKeyboard(Keyboard& keys, LineWait onLineWait) : keys_(keys), onLineWait_(std::move(onLineWait)) {}

  Key readKey() override;
  StopRequest pendingStop() override { return keys_.pendingStop(); }
  int terminationExitCode() override { return keys_.terminationExitCode(); }
  void discardPending() override { keys_.discardPending(); }

 private:
  Keyboard& keys_;
  LineWait onLineWait_;
  bool lineStarts_ = true;  // the next read is the first key of a line
};
