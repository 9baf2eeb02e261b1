// The text screen's transcript: what the program and the line editor's echo
// write, as the screen reader hears it.
#include "platform/web/screen_transcript.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc_screen/text_cell_screen.h"

namespace {

void write(TextScreen& screen, const std::string& bytes) {
  for (const char byte : bytes) {
    screen.writeByte(static_cast<std::uint8_t>(byte), 0x0A);
  }
}

TEST(ScreenTranscript, KeepsTheTextWrittenUntilItIsTaken) {
  const struct {
    const char* what;
    std::string written;
    std::string text;
  } cases[] = {
      {"a prompt", "\r\n a[1,1] = ", "\n a[1,1] = "},
      // The CP866 of "введите": each byte as the UTF-8 of its glyph.
      {"Russian", "\xA2\xA2\xA5\xA4\xA8\xE2\xA5", "\xD0\xB2\xD0\xB2\xD0\xB5\xD0\xB4\xD0\xB8\xD1\x82\xD0\xB5"},
      {"a key typed and taken back", "12\b \b3", "13"},
      {"a Russian key taken back", "\xA2\xA2\b \b", "\xD0\xB2"},
      {"a backspace at the start of a line", "1\r\n\b2", "1\n2"},
      {"a backspace with nothing written", "\b4", "4"},
      {"a bell", "\a5", "5"},
  };
  for (const auto& c : cases) {
    TextCellScreen screen;
    ScreenTranscript transcript(screen);
    write(transcript, c.written);
    EXPECT_EQ(transcript.take(), c.text) << c.what;
    EXPECT_EQ(transcript.take(), "") << c.what;
  }
}

}  // namespace
