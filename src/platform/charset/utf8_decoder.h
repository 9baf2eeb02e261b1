// A UTF-8 decoder fed one byte at a time, so that a character split across
// two reads still comes out whole. Invalid input (stray continuation bytes,
// overlong forms, surrogates, code points above U+10FFFF, a sequence cut short
// by a new lead byte) is dropped; the byte that cut a sequence short is decoded
// afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Utf8Decoder {
 public:
  struct Step {
    std::optional<char32_t> codePoint;  // a character completed by this byte
    bool reprocess = false;             // the byte ended a broken sequence and was not taken
  };

  Step feed(std::uint8_t byte);
  // True while a sequence has started and waits for continuation bytes.
  bool midSequence() const { return remaining_ > 0; }
  void reset() { remaining_ = 0; }

 private:
  Step finishContinuation(std::uint8_t byte);

  int remaining_ = 0;        // continuation bytes still expected
  char32_t codePoint_ = 0;   // bits gathered so far
  char32_t minimum_ = 0;     // smallest code point this length may encode
};

// The characters of a whole UTF-8 text, invalid input dropped as above (a
// sequence cut short by the end of the text too).
std::u32string decodeUtf8(std::string_view utf8);
