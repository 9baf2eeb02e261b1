/*
 * Runs the callback before the blocking read, so it sees the screen as the program waits.
 */
#include "platform/headless/recording_keyboard.h"

#include "platform/charset/control_codes.h"

Key RecordingKeyboard::readKey() {
  if (lineStarts_) {
    onLineWait_();
  }
  const Key key = keys_.readKey();
  lineStarts_ = key.kind == KeyKind::character && key.code == control::enter;
  return key;
}
