// Reader of the font text file (data/font8x8.txt) for the tests and the
// preview tool: it takes the glyph bitmaps and lists every way the text
// breaks the file's format, with line numbers, instead of stopping at the
// first one, so a single run shows all that is wrong with a drawing.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One 8x8 glyph: rows top to bottom, bit 7 of a row is its leftmost pixel.
using GlyphBitmap = std::array<std::uint8_t, 8>;

struct FontSheet {
  std::array<std::optional<GlyphBitmap>, 256> glyphs;
  std::vector<std::string> problems;
};

FontSheet readFontSheet(std::istream& text);
FontSheet readFontSheetFile(const std::string& path);

bool pixelOn(const GlyphBitmap& glyph, int x, int y);

// The bytes drawn side by side, one string of '#' and '.' per pixel row;
// a byte without a glyph shows as an empty cell.
std::vector<std::string> renderText(const FontSheet& font, std::string_view bytes);
