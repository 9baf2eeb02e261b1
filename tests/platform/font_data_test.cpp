// Checks the drawn font file: its format, that every byte has a glyph, the
// spacing rules of letters and digits, that glyphs which must be told apart
// differ, and that line graphics leave the cell where their lines go.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/font_sheet.h"
#include "support/glyph_codes.h"
#include "support/line_graphics.h"

namespace {

// The file is read once, at the first call, and shared by the tests. The reader's problems stay in
// the sheet, so a broken file fails in the tests that look at them.
const FontSheet& font() {
  static const FontSheet sheet = readFontSheetFile(MESH3_SOURCE_DIR "/data/font8x8.txt");
  return sheet;
}

// The code must be 0 to 255 and its glyph present, since the optional is dereferenced unchecked.
// Tests that use this first assert that the sheet has no problems; a missing glyph is one.
const GlyphBitmap& glyph(int code) { return *font().glyphs[static_cast<std::size_t>(code)]; }

bool isBlank(const GlyphBitmap& bitmap) {
  for (const auto row : bitmap) {
    if (row != 0) return false;
  }
  return true;
}

// Positions lit along one edge of a cell ('u'p, 'd'own, 'l'eft, 'r'ight):
// columns for the top and bottom edge, rows for the side edges.
std::set<int> litAlongEdge(const GlyphBitmap& bitmap, char edge) {
  std::set<int> lit;
  for (int i = 0; i < 8; ++i) {
    // pixelOn takes the column first, then the row. A letter other than u, d or l counts as the
    // right edge.
    const bool on = edge == 'u'   ? pixelOn(bitmap, i, 0)
                    : edge == 'd' ? pixelOn(bitmap, i, 7)
                    : edge == 'l' ? pixelOn(bitmap, 0, i)
                                  : pixelOn(bitmap, 7, i);
    if (on) lit.insert(i);
  }
  return lit;
}

std::string glyphBlock(const std::string& header, const std::string& row = "........", int rows = 8) {
  std::string text = header + "\n";
  for (int i = 0; i < rows; ++i) text += row + "\n";
  return text;
}

std::vector<std::string> problemsOf(const std::string& text) {
  std::istringstream in{text};
  return readFontSheet(in).problems;
}

// A part is enough, and other problems may stand beside it: a text with a single glyph also draws
// reports of the missing ones.
bool anyContains(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& problem : problems) {
    if (problem.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(FontSheetReader, AcceptsAFullSheetAndReadsRowsThatBeginWithALitPixel) {
  std::string text = "# comment\n";
  // The row begins with the sign that also begins a comment. Inside a glyph it has to be read as
  // pixels, or the row would be skipped and the glyph come out short.
  for (int code = 0; code < 256; ++code) text += glyphBlock("glyph " + hex(code) + " ; name", "#.....#.");
  std::istringstream in{text};
  const FontSheet sheet = readFontSheet(in);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(sheet.problems.empty()) << sheet.problems.front();
  ASSERT_TRUE(sheet.glyphs[0xC4].has_value());
  // The row lights columns 0 and 6. Looking at rows 0, 3 and 7 as well shows that columns and rows
  // are not swapped.
  EXPECT_TRUE(pixelOn(*sheet.glyphs[0xC4], 0, 7));
  EXPECT_TRUE(pixelOn(*sheet.glyphs[0xC4], 6, 0));
  EXPECT_FALSE(pixelOn(*sheet.glyphs[0xC4], 7, 0));
  EXPECT_FALSE(pixelOn(*sheet.glyphs[0xC4], 1, 3));
}

TEST(FontSheetReader, ReportsEachWayAGlyphBreaksTheFormat) {
  const std::string valid = glyphBlock("glyph 41 ; A");
  const struct {
    const char* fault;
    std::string text;
    const char* reported;
  } cases[] = {
      {"lower-case hex digits", glyphBlock("glyph 4a"), "line 1: neither a comment nor a glyph line"},
      {"name without the separator", glyphBlock("glyph 41 A"), "line 1: neither a comment nor a glyph line"},
      {"blank line between glyphs", valid + "\n" + glyphBlock("glyph 42"), "line 10: neither a comment nor a glyph line"},
      {"carriage return at line end", glyphBlock("glyph 41\r"), "line 1: neither a comment nor a glyph line"},
      {"short row", glyphBlock("glyph 41\n.......", "........", 7), "line 2: bitmap row has 7 characters"},
      {"long row", glyphBlock("glyph 41", "........."), "line 2: bitmap row has 9 characters"},
      {"foreign pixel character", glyphBlock("glyph 41", "...o...."), "line 2: bitmap row holds a character other"},
      {"file ends inside a glyph", glyphBlock("glyph 41", "........", 5), "line 1: glyph 41 ends after 5 rows"},
      {"glyph drawn twice", valid + valid, "line 10: glyph 41 appears a second time"},
      {"glyph left out", valid, "glyph 42 is missing"},
  };
  for (const auto& c : cases) {
    const auto problems = problemsOf(c.text);
    EXPECT_TRUE(anyContains(problems, c.reported)) << c.fault;
  }
}

TEST(FontData, FileFollowsTheFormatWithEveryGlyphExactlyOnce) {
  // Each problem becomes a failure of its own, so one run lists everything wrong in the file.
  for (const auto& problem : font().problems) ADD_FAILURE() << problem;
  for (int code = 0; code < 256; ++code) ASSERT_TRUE(font().glyphs[static_cast<std::size_t>(code)]) << hex(code);
}

TEST(FontData, OnlyTheBlankCharactersAreEmpty) {
  ASSERT_TRUE(font().problems.empty());
  for (int code = 0; code < 256; ++code) {
    const bool blankByte = code == 0x00 || code == 0x20 || code == 0xFF;
    // Works both ways: a lit pixel in a blank character fails, and so does a character that was
    // left undrawn.
    EXPECT_EQ(isBlank(glyph(code)), blankByte) << hex(code);
  }
}

TEST(FontData, LettersAndDigitsLeaveTheRightmostColumnBlank) {
  ASSERT_TRUE(font().problems.empty());
  // Cells stand side by side without a gap, so this column is what separates a letter from its
  // right neighbour.
  for (const int code : lettersAndDigits) EXPECT_TRUE(litAlongEdge(glyph(code), 'r').empty()) << hex(code);
}

TEST(FontData, CapitalsAndDigitsLeaveTheBottomRowBlank) {
  ASSERT_TRUE(font().problems.empty());
  // The same separation downwards, between a character and the one in the next text row.
  for (const int code : capitalsAndDigits) EXPECT_TRUE(litAlongEdge(glyph(code), 'd').empty()) << hex(code);
}

TEST(FontData, CharactersOfTheResultTextsAreAllDifferent) {
  ASSERT_TRUE(font().problems.empty());
  const std::string shown = "REJ0123456789 =.-";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 takes each pair once and never a glyph with itself: 17 characters make 136
    // pairs. A character repeated in the string would fail against its own copy.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      EXPECT_NE(glyph(shown[i]), glyph(shown[j])) << "'" << shown[i] << "' and '" << shown[j] << "'";
    }
  }
}

// Only Cyrillic letters are compared with each other, so one may still look exactly like a Latin
// letter.
TEST(FontData, NoTwoCyrillicLettersShareABitmap) {
  ASSERT_TRUE(font().problems.empty());
  for (std::size_t i = 0; i < cyrillicLetters.size(); ++i) {
    for (std::size_t j = i + 1; j < cyrillicLetters.size(); ++j) {
      EXPECT_NE(glyph(cyrillicLetters[i]), glyph(cyrillicLetters[j]))
          << hex(cyrillicLetters[i]) << " and " << hex(cyrillicLetters[j]);
    }
  }
}

// A single line crosses the edge at index 3, a double one at 2 and 4, so
// that neighbouring cells join.
TEST(FontData, LineGraphicsLeaveTheCellWhereTheirLinesGo) {
  ASSERT_TRUE(font().problems.empty());
  const std::set<int> crossing[] = {{}, {3}, {2, 4}};
  for (const auto& line : lineGraphics) {
    for (int arm = 0; arm < 4; ++arm) {
      // The arms are digits in the order up, down, left, right, one for each edge.
      const char edge = "udlr"[arm];
      // The digit picks the set: '0' none, '1' index 3, '2' indexes 2 and 4. The sets must be
      // equal, so an edge without an arm has to be wholly blank, and a stray pixel beside a line
      // fails too.
      EXPECT_EQ(litAlongEdge(glyph(line.code), edge), crossing[line.arms[arm] - '0'])
          << hex(line.code) << " edge " << edge;
    }
  }
}
