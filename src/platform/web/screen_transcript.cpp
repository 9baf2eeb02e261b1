/*
 * Forwards each byte to the wrapped screen first, then records its effect in written_, which grows
 * until take empties it.
 */
#include "platform/web/screen_transcript.h"

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

void ScreenTranscript::writeByte(std::uint8_t byte, std::uint8_t attribute) {
  screen_.writeByte(byte, attribute);
  switch (byte) {
    case control::carriageReturn:
    case control::bell:
      return;
    case control::lineFeed:
      written_ += '\n';
      return;
    case control::backspace:
      takeBackLastCharacter();
      return;
    default:
      appendUtf8(written_, cp866Glyph(byte));
  }
}

std::string ScreenTranscript::take() {
  std::string text;
  text.swap(written_);
  return text;
}

// The last UTF-8 sequence: its continuation bytes (10xxxxxx), then its lead.
void ScreenTranscript::takeBackLastCharacter() {
  if (written_.empty() || written_.back() == '\n') {
    return;
  }
  // A two-byte letter such as D0h 90h loses 90h in this loop, which stops at D0h; the line after
  // it removes that lead byte.
  while ((static_cast<unsigned char>(written_.back()) & 0xC0) == 0x80) {
    written_.pop_back();
  }
  written_.pop_back();
}
