// Checks the drawn 8x16 font of the PC screen (data/font8x16.txt): that the
// build's reader takes it, that only the blank bytes are empty (so every
// glyph is drawn), the spacing rules of letters, digits and signs, that
// Cyrillic letters can be told apart, and that line graphics cross the cell
// edges where neighbours join.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "driver_sources.h"
#include "support/glyph_codes.h"
#include "support/line_graphics.h"

namespace {

constexpr int rowsPerGlyph = 16;

const std::vector<std::uint8_t>& font() {
  static const std::vector<std::uint8_t> rows = [] {
    std::ifstream file(MESH3_SOURCE_DIR "/data/font8x16.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parseGlyphSheet(text, rowsPerGlyph);
  }();
  return rows;
}

bool lit(int code, int x, int y) {
  return (font()[static_cast<std::size_t>(code * rowsPerGlyph + y)] & (0x80 >> x)) != 0;
}

bool rowBlank(int code, int y) { return font()[static_cast<std::size_t>(code * rowsPerGlyph + y)] == 0; }

bool columnBlank(int code, int x) {
  for (int y = 0; y < rowsPerGlyph; ++y) {
    if (lit(code, x, y)) return false;
  }
  return true;
}

std::vector<std::uint8_t> bitmap(int code) {
  const auto first = font().begin() + code * rowsPerGlyph;
  return {first, first + rowsPerGlyph};
}

// Everything but the shades, line graphics and blocks.
const std::vector<int> textGlyphs = codes({{0x00, 0xAF}, {0xE0, 0xFF}});

}  // namespace

TEST(PcFontData, TheBuildsReaderTakesTheFile) { ASSERT_NO_THROW(font()); }

TEST(PcFontData, OnlyTheBlankCharactersAreEmpty) {
  for (int code = 0; code < 256; ++code) {
    const bool blankByte = code == 0x00 || code == 0x20 || code == 0xFF;
    bool empty = true;
    for (int y = 0; y < rowsPerGlyph; ++y) empty = empty && rowBlank(code, y);
    EXPECT_EQ(empty, blankByte) << hex(code);
  }
}

TEST(PcFontData, LinesOfTextNeverTouch) {
  for (const int code : textGlyphs) EXPECT_TRUE(rowBlank(code, 0)) << hex(code);
  for (const int code : capitalsAndDigits) {
    EXPECT_TRUE(rowBlank(code, 14) && rowBlank(code, 15)) << hex(code) << " goes below the baseline";
  }
}

TEST(PcFontData, LettersAndDigitsLeaveTheRightmostColumnBlank) {
  for (const int code : lettersAndDigits) EXPECT_TRUE(columnBlank(code, 7)) << hex(code);
}

TEST(PcFontData, NoTwoCyrillicLettersShareABitmap) {
  for (std::size_t i = 0; i < cyrillicLetters.size(); ++i) {
    for (std::size_t j = i + 1; j < cyrillicLetters.size(); ++j) {
      EXPECT_NE(bitmap(cyrillicLetters[i]), bitmap(cyrillicLetters[j]))
          << hex(cyrillicLetters[i]) << " and " << hex(cyrillicLetters[j]);
    }
  }
}

// Vertical lines cross the top and bottom edges at column 3 (single) or 2
// and 4 (double), as in the 8x8 font; horizontal ones cross the side edges
// at row 6 or rows 4 and 8.
TEST(PcFontData, LineGraphicsLeaveTheCellWhereTheirLinesGo) {
  const std::set<int> verticalCrossing[] = {{}, {3}, {2, 4}};
  const std::set<int> horizontalCrossing[] = {{}, {6}, {4, 8}};
  for (const auto& line : lineGraphics) {
    std::set<int> up, down, left, right;
    for (int x = 0; x < 8; ++x) {
      if (lit(line.code, x, 0)) up.insert(x);
      if (lit(line.code, x, rowsPerGlyph - 1)) down.insert(x);
    }
    for (int y = 0; y < rowsPerGlyph; ++y) {
      if (lit(line.code, 0, y)) left.insert(y);
      if (lit(line.code, 7, y)) right.insert(y);
    }
    EXPECT_EQ(up, verticalCrossing[line.arms[0] - '0']) << hex(line.code) << " top edge";
    EXPECT_EQ(down, verticalCrossing[line.arms[1] - '0']) << hex(line.code) << " bottom edge";
    EXPECT_EQ(left, horizontalCrossing[line.arms[2] - '0']) << hex(line.code) << " left edge";
    EXPECT_EQ(right, horizontalCrossing[line.arms[3] - '0']) << hex(line.code) << " right edge";
  }
}
