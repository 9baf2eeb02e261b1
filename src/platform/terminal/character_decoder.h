// Typed bytes to characters, fed one byte at a time, in the terminal's
// character set: UTF-8 (Utf8Decoder), or through iconv for a locale's set,
// where a character may also take several bytes. Invalid input is dropped; a
// byte that shows an unfinished character to be invalid and may start the
// next one is handed back to be fed again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/charset/utf8_decoder.h"
#include "platform/terminal/terminal_charset.h"

class CharacterDecoder {
 public:
  using Step = Utf8Decoder::Step;

  CharacterDecoder() = default;  // UTF-8
  explicit CharacterDecoder(const TerminalCharset& charset);

  Step feed(std::uint8_t byte);
  bool midSequence() const { return conversion_ ? !pending_.empty() : utf8_.midSequence(); }
  void reset();

 private:
  struct IconvClose {
    void operator()(void* conversion) const;
  };

  Step feedCharset(std::uint8_t byte);

  Utf8Decoder utf8_;
  std::unique_ptr<void, IconvClose> conversion_;  // the set to UTF-32LE; null for UTF-8
  std::string pending_;                            // bytes of an unfinished character
};
