/*
 * Checks the parsers of the driver's source texts: the mode description, the palette and the 8x8
 * font. The accepting tests feed them the repository's own files, read by sourceFile, or a font
 * written out in the test, and compare the parsed values. The refusing tests feed short faulty
 * texts and expect a SourceError, whose message must for fonts begin with the line at fault.
 */
#include "driver_sources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up only
// in the parser or the checks after it.
std::string sourceFile(const std::string& relative) {
  std::ifstream in(std::string(MESH3_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ModeText, ReadsTheRepositorysDriverDescription) {
  const DriverContents contents = parseModeText(sourceFile("data/driver/mode.txt"));
  EXPECT_EQ(contents.name, "EGAVGA");
  EXPECT_EQ(contents.driverNumber, 9);
  EXPECT_EQ(contents.aspect, 10000);
  EXPECT_EQ(contents.modes, (std::vector<DriverMode>{{2, 640, 480, 16}}));
}

TEST(PaletteText, ReadsTheSixteenStandardColours) {
  const Palette16 palette = parsePaletteText(sourceFile("data/driver/palette.txt"));
  EXPECT_EQ(palette[0].red + palette[0].green + palette[0].blue, 0);
  EXPECT_EQ(palette[1].blue, 0xAA);
  EXPECT_EQ(palette[2].green, 0xAA);
  EXPECT_EQ(palette[6].green, 0x55);  // brown, not dark yellow
  EXPECT_EQ(palette[10].green, 0xFF);
  EXPECT_EQ(palette[12].red, 0xFF);
  // The AND is 0xFF only if all three components have their eight low bits set; a single 0xFE
  // among them would make it 0xFE.
  EXPECT_EQ(palette[15].red & palette[15].green & palette[15].blue, 0xFF);
}

TEST(FontText, ReadsGlyphRowsLeftmostPixelFirst) {
  // The text mixes forms the parser must accept: a comment line, a header with a trailing remark
  // and CR LF, an empty line between glyphs, and a code in lower-case hex.
  const Font8x8 font = parseFontText(
      "# a comment\n"
      "glyph 41 ; A\r\n"
      "#.......\n"
      ".#......\n"
      "........\n"
      "........\n"
      "........\n"
      "........\n"
      "........\n"
      ".......#\n"
      "\n"
      "glyph ff\n"
      "########\n........\n........\n........\n........\n........\n........\n........\n");
  // A glyph's eight rows start at code * 8, here 0x41 * 8 = 520, and the leftmost pixel is the
  // highest bit: "#......." is 0x80, ".......#" is 0x01.
  EXPECT_EQ(font[0x41 * 8 + 0], 0x80);
  EXPECT_EQ(font[0x41 * 8 + 1], 0x40);
  EXPECT_EQ(font[0x41 * 8 + 7], 0x01);
  EXPECT_EQ(font[0xFF * 8 + 0], 0xFF);
  // Four rows have pixels, three in glyph 41 and one in ff; every other byte, glyphs absent from
  // the text included, must be zero.
  EXPECT_EQ(std::count(font.begin(), font.end(), 0), static_cast<std::ptrdiff_t>(font.size() - 4));
}

TEST(FontText, TheRepositorysFontHasTheResultScreensCharacters) {
  const Font8x8 font = parseFontText(sourceFile("data/font8x8.txt"));
  for (const char c : std::string("REJ0123456789=.-")) {
    const auto glyph = static_cast<std::size_t>(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(std::any_of(font.begin() + static_cast<std::ptrdiff_t>(glyph * 8),
                            font.begin() + static_cast<std::ptrdiff_t>(glyph * 8 + 8), [](auto b) { return b != 0; }))
        << "glyph '" << c << "' is blank";
  }
  EXPECT_TRUE(std::all_of(font.begin() + ' ' * 8, font.begin() + ' ' * 8 + 8, [](auto b) { return b == 0; }));
}

struct BadSource {
  const char* what;
  std::string (*text)();
  std::string line;  // the line the error names
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its description.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.what; }

class BadFontTest : public testing::TestWithParam<BadSource> {};

std::string rows(int count, const std::string& row = "........") {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += row + "\n";
  }
  return out;
}

TEST_P(BadFontTest, IsRefusedNamingTheLine) {
  try {
    parseFontText(GetParam().text());
    FAIL() << "accepted";
  } catch (const SourceError& error) {
    EXPECT_EQ(std::string(error.what()).substr(0, GetParam().line.size()), GetParam().line) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadFontTest,
    testing::Values(BadSource{"a row too short", [] { return "glyph 41\n" + rows(3) + ".......\n" + rows(4); },
                              "line 5:"},
                    BadSource{"a row with another character", [] { return "glyph 41\n" + rows(1) + "...x....\n" + rows(6); },
                              "line 3:"},
                    BadSource{"too few rows at the end", [] { return "glyph 41\n" + rows(7); }, "line 8:"},
                    BadSource{"a glyph given twice", [] { return "glyph 41\n" + rows(8) + "glyph 41\n" + rows(8); },
                              "line 10:"},
                    BadSource{"a code that is not hex", [] { return "glyph 4G\n" + rows(8); }, "line 1:"},
                    BadSource{"a stray line", [] { return std::string("........\n"); }, "line 1:"}));

// The faults in turn: no mode line, driver given twice, a name of eleven characters, an aspect of
// zero, a mode line with three numbers instead of four.
TEST(ModeText, RefusesMissingAndRepeatedKeywords) {
  EXPECT_THROW(parseModeText("name EGAVGA\ndriver 9\naspect 10000\n"), SourceError);
  EXPECT_THROW(parseModeText("name EGAVGA\ndriver 9\ndriver 9\naspect 1\nmode 2 640 480 16\n"), SourceError);
  EXPECT_THROW(parseModeText("name TOOLONGNAME\ndriver 9\naspect 1\nmode 2 640 480 16\n"), SourceError);
  EXPECT_THROW(parseModeText("name EGAVGA\ndriver 9\naspect 0\nmode 2 640 480 16\n"), SourceError);
  EXPECT_THROW(parseModeText("name EGAVGA\ndriver 9\naspect 1\nmode 2 640 480\n"), SourceError);
}

TEST(PaletteText, RefusesColoursOutOfOrderOrMissing) {
  EXPECT_THROW(parsePaletteText("0 00 00 00\n2 00 00 AA\n"), SourceError);
  EXPECT_THROW(parsePaletteText("0 00 00 00\n"), SourceError);
  EXPECT_THROW(parsePaletteText("0 000 00 00\n"), SourceError);
}

}  // namespace
