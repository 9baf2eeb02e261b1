#include "platform/headless/recording_keyboard.h"

namespace {

constexpr std::uint8_t enter = 0x0D;

}  // namespace

Key RecordingKeyboard::readKey() {
  if (lineStarts_) {
    onLineWait_();
  }
  const Key key = keys_.readKey();
  lineStarts_ = key.kind == KeyKind::character && key.code == enter;
  return key;
}
