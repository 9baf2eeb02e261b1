/*
 * Checks the CP866 table in both directions, code by code and then over whole UTF-8 strings. Going
 * from byte to glyph always gives something visible, blanks included, while going back may find no
 * byte and gives nullopt. On whole strings such a character is dropped, and so are malformed UTF-8
 * sequences, without ending the text.
 */
#include "platform/charset/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp866, EveryByteButTheBlankGlyphOfZeroComesBackFromItsGlyph) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = cp866Glyph(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(cp866ByteOf(glyph), byte) << std::hex << "byte " << byte << " glyph U+" << std::uint32_t{glyph};
  }
  // 00h shows blank like the space; its glyph can only decode to the space.
  EXPECT_EQ(cp866Glyph(0x00), U' ');
  EXPECT_EQ(cp866ByteOf(U' '), 0x20);
}

TEST(Cp866, ControlBytesShowPicturesNotControlCodes) {
  for (int byte = 0; byte < 0x20; ++byte) {
    const char32_t glyph = cp866Glyph(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << "byte " << byte;
    // 7Fh to 9Fh are DEL and the C1 controls; the check above already rules out those below 20h.
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "byte " << byte;
  }
  EXPECT_EQ(cp866Glyph(0x7F), 0x2302u);
}

TEST(Cp866, GlyphsOfKnownBytes) {
  const struct {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0x01, 0x263A}, {0x03, 0x2665}, {0x0A, 0x25D9}, {0x1B, 0x2190}, {0x41, U'A'},
      {0x80, 0x0410}, {0x9F, 0x042F}, {0xA0, 0x0430}, {0xAF, 0x043F}, {0xB0, 0x2591},
      {0xC5, 0x253C}, {0xDB, 0x2588}, {0xDF, 0x2580}, {0xE0, 0x0440}, {0xEF, 0x044F},
      {0xF0, 0x0401}, {0xF1, 0x0451}, {0xF8, 0x00B0}, {0xFC, 0x2116}, {0xFF, 0x00A0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp866Glyph(c.byte), c.glyph) << std::hex << "byte " << int{c.byte};
  }
}

TEST(Cp866, ControlCodePointsStandForThemselves) {
  // Decoding is many-to-one here: U+0001 and its picture U+263A both give 01h.
  EXPECT_EQ(cp866ByteOf(U'\r'), 0x0D);
  EXPECT_EQ(cp866ByteOf(0x01), 0x01);
  EXPECT_EQ(cp866ByteOf(0x7F), 0x7F);
}

TEST(Cp866, CodePointsOutsideTheCodePageHaveNoByte) {
  for (const char32_t codePoint : {char32_t{0x20AC}, char32_t{0x00E9}, char32_t{0x1F600}, char32_t{0x0080}}) {
    EXPECT_EQ(cp866ByteOf(codePoint), std::nullopt) << std::hex << std::uint32_t{codePoint};
  }
}

TEST(Cp866, TextEncodesToUtf8AndBack) {
  const std::string cp866 = "\x8f\xe0\xa8\xa2\xa5\xe2, \xf0\xfc\x01";  // "Привет, Ё№☺"
  const std::string utf8 = encodeCp866AsUtf8(cp866);
  EXPECT_EQ(utf8, "\u041f\u0440\u0438\u0432\u0435\u0442, \u0401\u2116\u263a");
  EXPECT_EQ(decodeUtf8ToCp866(utf8), cp866);
}

TEST(Cp866, DecodingLeavesOutUnmappedCharactersAndInvalidSequences) {
  // Literals are split before "b" because b is a hex digit and would join the escape. In D0 D0 90
  // only the first D0 is lost: the second starts U+0410, byte 80h.
  const struct {
    const char* name;
    std::string utf8;
    std::string cp866;
  } cases[] = {
      {"euro sign", "a\u20acb", "ab"},
      {"emoji", "a\U0001F600b", "ab"},
      {"stray continuation byte", "a\x80" "b", "ab"},
      {"overlong slash", "a\xc0\xaf" "b", "ab"},
      {"overlong three-byte form", "a\xe0\x80\xaf" "b", "ab"},
      {"surrogate", "a\xed\xa0\x80" "b", "ab"},
      {"beyond U+10FFFF", "a\xf4\x90\x80\x80" "b", "ab"},
      {"sequence cut short by ASCII", "a\xd0" "b", "ab"},
      {"sequence cut short by a new character", "\xd0\xd0\x90", "\x80"},
      {"truncated at the end", "a\xe2\x95", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUtf8ToCp866(c.utf8), c.cp866) << c.name;
  }
}

}  // namespace
