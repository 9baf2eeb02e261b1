// The UTF-8 side of the CP866 conversions.
#include "platform/charset/cp866.h"

#include "platform/charset/utf8_decoder.h"

// The lead byte carries the top bits and each following byte six more: U+0416 takes the two-byte
// branch and gives D0h (C0h | 10h), then 96h (80h | 16h).
void appendUtf8(std::string& out, char32_t codePoint) {
  const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::string encodeCp866AsUtf8(std::string_view cp866) {
  std::string out;
  for (const char byte : cp866) {
    appendUtf8(out, cp866Glyph(static_cast<std::uint8_t>(byte)));
  }
  return out;
}

// Not an exact inverse of the encoding: byte 00h is written as a space and comes back as 20h.
std::string decodeUtf8ToCp866(std::string_view utf8) {
  std::string out;
  for (const char32_t codePoint : decodeUtf8(utf8)) {
    if (const auto byte = cp866ByteOf(codePoint)) {
      out.push_back(static_cast<char>(*byte));
    }
  }
  return out;
}
