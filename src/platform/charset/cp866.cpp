// The UTF-8 side of the CP866 conversions.
#include "platform/charset/cp866.h"

#include "platform/charset/utf8_decoder.h"

std::string encodeCp866AsUtf8(std::string_view cp866) {
  std::string out;
  for (const char byte : cp866) {
    // The cast keeps bytes from 80h up from becoming negative indices where char is signed.
    out += cp866GlyphsInUtf8[static_cast<std::uint8_t>(byte)].view();
  }
  return out;
}

std::string decodeUtf8ToCp866(std::string_view utf8) {
  std::string out;
  for (const char32_t codePoint : decodeUtf8(utf8)) {
    // Tests for presence, not value, so code point 0 still gives its byte.
    if (const auto byte = cp866ByteOf(codePoint)) {
      out.push_back(static_cast<char>(*byte));
    }
  }
  return out;
}
