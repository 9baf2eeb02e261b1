// CP866, the PC's Russian code page, against Unicode: the glyph each byte shows
// on the display (00h-1Fh and 7Fh are pictures there, not control codes) and
// back. Console text is CP866 inside the program and UTF-8 on the wire. The
// two lookups are constexpr, so compile-time texts use the same table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset/cp866_table.h"

// The code point of the glyph the display shows for the byte. Byte 00h shows
// as a blank, so it is U+0020 like the space.
constexpr char32_t cp866Glyph(std::uint8_t byte) { return cp866GlyphTable[byte]; }

// The byte for a code point. Code points below 80h are ASCII and stand for
// themselves (control codes included); the others are looked up among the
// glyphs. Empty when CP866 has no byte for the code point.
constexpr std::optional<std::uint8_t> cp866ByteOf(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<std::uint8_t>(codePoint);
  }
  const auto found = std::find(cp866GlyphTable.begin(), cp866GlyphTable.end(), codePoint);
  if (found == cp866GlyphTable.end()) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(found - cp866GlyphTable.begin());
}

// A character's bytes in some character set: a short run kept in place, so
// that whole tables of them are plain data.
struct EncodedCharacter {
  static constexpr std::size_t maxSize = 8;
  std::array<char, maxSize> bytes{};
  std::uint8_t size = 0;

  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// UTF-8 form of a code point (up to U+10FFFF): one to four bytes.
constexpr EncodedCharacter utf8Of(char32_t codePoint) {
  EncodedCharacter encoded;
  const auto put = [&encoded](char32_t bits) { encoded.bytes[encoded.size++] = static_cast<char>(bits); };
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
  return encoded;
}

inline void appendUtf8(std::string& out, char32_t codePoint) { out += utf8Of(codePoint).view(); }

// The UTF-8 of every byte's glyph, indexed by the byte, made at compile time.
inline constexpr std::array<EncodedCharacter, 256> cp866GlyphsInUtf8 = [] {
  std::array<EncodedCharacter, 256> glyphs{};
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
    glyphs[byte] = utf8Of(cp866GlyphTable[byte]);
  }
  return glyphs;
}();

// Every byte of the CP866 text as the UTF-8 of its glyph.
std::string encodeCp866AsUtf8(std::string_view cp866);

// UTF-8 text back to CP866; code points without a CP866 byte and invalid
// sequences are left out.
std::string decodeUtf8ToCp866(std::string_view utf8);
