// What is written on the text screen, kept as text to be read aloud: a text
// screen in front of another, passing every call on and keeping the written
// characters until they are taken, as UTF-8. A line feed ends a line; a
// backspace takes back the character before it on its line (so the line
// editor's echo of a deleted key, backspace blank backspace, takes the key
// back); carriage returns and bells say nothing.
//
//   ScreenTranscript transcript(screen);
//   VideoAdapter video(transcript, screen);
//   ...
//   announce(transcript.take());
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_screen.h"

class ScreenTranscript final : public TextScreen {
 public:
  explicit ScreenTranscript(TextScreen& screen) : screen_(screen) {}

  void writeByte(std::uint8_t byte, std::uint8_t attribute) override;
  void clear(std::uint8_t attribute) override { screen_.clear(attribute); }
  std::uint8_t startupAttribute() const override { return screen_.startupAttribute(); }
  void flush() override { screen_.flush(); }

  // The text written since the last take.
  std::string take();

 private:
  void takeBackLastCharacter();

  TextScreen& screen_;
  std::string written_;  // UTF-8
};
