// The readable sources of the graphics driver file, turned into its contents.
// Each parser takes the whole text of one file and throws SourceError, naming
// the line, on anything it does not understand. '#' starts a comment line
// everywhere; blank lines are ignored.
//
// Mode file (data/driver/mode.txt), one keyword per line:
//   name EGAVGA          the driver's name, up to 8 ASCII characters
//   driver 9             the driver number
//   aspect 10000         pixel width to pixel height in ten-thousandths
//   mode 2 640 480 16    a mode: number, width, height, colours (repeatable)
//
// Palette file (data/driver/palette.txt): 16 lines "index red green blue
// [name]", index decimal 0-15 in order, the colours two hex digits each.
//
// Font file (data/font8x8.txt): a glyph is a line "glyph XX" (XX its CP866
// code in two hex digits), optionally followed by " ; name", then 8 lines
// of 8 characters, '.' for a clear and '#' for a set pixel, the leftmost
// character the leftmost pixel.
// Glyphs not given are blank; a glyph given twice is an error.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/driver_format.h"

class SourceError : public std::runtime_error {
 public:
  SourceError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

// The name, driver number, aspect value and modes.
DriverContents parseModeText(std::string_view text);
Palette16 parsePaletteText(std::string_view text);
Font8x8 parseFontText(std::string_view text);
// A font file of the same form with `rowsPerGlyph` rows to a glyph: the rows
// of all 256 glyphs in CP866 order, one byte a row.
std::vector<std::uint8_t> parseGlyphSheet(std::string_view text, int rowsPerGlyph);

// The body of a C++ array of glyph rows: a line a glyph, its rows as hex
// bytes and its code as a comment.
std::string glyphRowLines(const std::vector<std::uint8_t>& rows, int rowsPerGlyph);
// A C++ header defining `constexpr Font8x8 <variableName>` with the font.
std::string fontHeaderText(const Font8x8& font, std::string_view variableName, std::string_view sourceName);
