/*
 * Converts the message to CP866 and writes it byte by byte, flushing once at the end.
 */
#include "platform/pc_screen/stop_message.h"

#include "platform/charset/control_codes.h"
#include "platform/charset/cp866.h"

void showStopMessage(VideoAdapter& video, std::string_view message) {
  constexpr std::uint8_t lightGrey = 0x07;
  char previous = 0;
  for (const char byte : decodeUtf8ToCp866(message)) {
    // previous starts at 0, so a leading line feed also gets its carriage return.
    if (byte == '\n' && previous != '\r') {
      video.writeByte(control::carriageReturn, lightGrey);
    }
    video.writeByte(static_cast<std::uint8_t>(byte), lightGrey);
    previous = byte;
  }
  video.flush();
}
