// Console texts are CP866 bytes. cp866 turns a UTF-8 literal into those bytes
// at compile time through the code page's glyph table, so the source stays
// readable and a character CP866 has no byte for fails to compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/charset/cp866.h"

template <std::size_t N>
struct Cp866Text {
  std::array<char, N> bytes{};
  std::size_t length = 0;

  constexpr std::string_view view() const { return {bytes.data(), length}; }
  constexpr operator std::string_view() const { return view(); }
};

namespace cp866_detail {

// How many bytes the UTF-8 sequence led by this byte takes; the glyphs of
// CP866 all lie in the first 64K code points, so three at the most.
constexpr std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  throw "only UTF-8 sequences of up to three bytes are expected";
}

constexpr char32_t codePointAt(const char* utf8, std::size_t length) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  char32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto continuation = static_cast<unsigned char>(utf8[i]);
    if ((continuation & 0xC0) != 0x80) throw "a UTF-8 sequence is cut short";
    codePoint = (codePoint << 6) | (continuation & 0x3Fu);
  }
  return codePoint;
}

}  // namespace cp866_detail

template <std::size_t N>
consteval Cp866Text<N> cp866(const char (&utf8)[N]) {
  Cp866Text<N> text;
  for (std::size_t i = 0; i + 1 < N;) {
    const std::size_t length = cp866_detail::sequenceLength(static_cast<unsigned char>(utf8[i]));
    if (i + length >= N) throw "a UTF-8 sequence is cut short";
    const auto byte = cp866ByteOf(cp866_detail::codePointAt(utf8 + i, length));
    if (!byte) throw "character has no place in CP866";
    text.bytes[text.length++] = static_cast<char>(*byte);
    i += length;
  }
  return text;
}
