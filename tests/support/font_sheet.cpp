/*
 * Reads a font drawn as text into glyph bitmaps and renders byte strings with them. readFontSheet
 * walks the text once, a header line and then eight rows per glyph, and adds faults to the sheet's
 * problems while it goes on reading. A glyph is stored only if its eight rows parsed and its code
 * had not appeared before. renderText reads the stored bitmaps through pixelOn.
 */
#include "support/font_sheet.h"

#include <fstream>
#include <regex>

namespace {

constexpr int cellSize = 8;

std::string at(int lineNumber, const std::string& what) { return "line " + std::to_string(lineNumber) + ": " + what; }

// Needs a code in 0..255, as the high digit is not masked: 0xB3 gives "B3".
std::string hexByte(int code) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return {digits[code >> 4], digits[code & 15]};
}

// Parses one bitmap row; reports and returns nullopt when it is not exactly
// eight '.' or '#' characters.
std::optional<std::uint8_t> bitmapRow(const std::string& line, int lineNumber, std::vector<std::string>& problems) {
  // std::getline strips only the newline, so a carriage return or trailing blank counts as a ninth
  // character.
  if (line.size() != cellSize) {
    problems.push_back(at(lineNumber, "bitmap row has " + std::to_string(line.size()) + " characters, not 8"));
    return std::nullopt;
  }
  std::uint8_t bits = 0;
  for (int x = 0; x < cellSize; ++x) {
    const char pixel = line[static_cast<std::size_t>(x)];
    if (pixel != '.' && pixel != '#') {
      problems.push_back(at(lineNumber, "bitmap row holds a character other than '.' or '#'"));
      return std::nullopt;
    }
    // The leftmost character sets bit 7: "#......#" gives 0x81.
    if (pixel == '#') bits |= static_cast<std::uint8_t>(0x80 >> x);
  }
  return bits;
}

}  // namespace

FontSheet readFontSheet(std::istream& text) {
  static const std::regex glyphLine{"glyph ([0-9A-F]{2})( ; .+)?"};
  FontSheet sheet;
  std::array<bool, 256> seen{};
  std::string line;
  int lineNumber = 0;
  while (std::getline(text, line)) {
    ++lineNumber;
    // Only between glyphs does '#' start a comment; inside one it is a pixel, and the row loop
    // below reads those lines itself.
    if (line.starts_with('#')) continue;
    std::smatch match;
    if (!std::regex_match(line, match, glyphLine)) {
      sheet.problems.push_back(at(lineNumber, "neither a comment nor a glyph line: \"" + line + "\""));
      continue;
    }
    // The pattern admits exactly two hex digits, so stoi cannot throw and the code fits the
    // 256-entry arrays.
    const int code = std::stoi(match[1].str(), nullptr, 16);
    const int headerLine = lineNumber;
    GlyphBitmap glyph{};
    bool complete = true;
    // A bad row does not end the loop: all eight lines are consumed, so the next header is still
    // read as a header.
    for (int y = 0; y < cellSize; ++y) {
      if (!std::getline(text, line)) {
        sheet.problems.push_back(at(headerLine, "glyph " + hexByte(code) + " ends after " + std::to_string(y) + " rows"));
        complete = false;
        break;
      }
      ++lineNumber;
      const auto row = bitmapRow(line, lineNumber, sheet.problems);
      complete = complete && row.has_value();
      if (row) glyph[static_cast<std::size_t>(y)] = *row;
    }
    const auto index = static_cast<std::size_t>(code);
    if (seen[index]) {
      sheet.problems.push_back(at(headerLine, "glyph " + hexByte(code) + " appears a second time"));
    } else if (complete) {
      sheet.glyphs[index] = glyph;
    }
    // Set for a broken glyph too, so it is not also reported missing; a later glyph with the same
    // code counts as a repeat and is not stored.
    seen[index] = true;
  }
  for (int code = 0; code < 256; ++code) {
    if (!seen[static_cast<std::size_t>(code)]) sheet.problems.push_back("glyph " + hexByte(code) + " is missing");
  }
  return sheet;
}

FontSheet readFontSheetFile(const std::string& path) {
  std::ifstream file{path};
  if (!file) {
    FontSheet sheet;
    sheet.problems.push_back("cannot open " + path);
    return sheet;
  }
  return readFontSheet(file);
}

// x and y must be in 0..7; x counts from the left, y from the top.
bool pixelOn(const GlyphBitmap& glyph, int x, int y) {
  return (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
}

std::vector<std::string> renderText(const FontSheet& font, std::string_view bytes) {
  std::vector<std::string> rows(cellSize);
  for (const char byte : bytes) {
    // Where char is signed, bytes from 80h up would be negative indices without the cast.
    const auto& glyph = font.glyphs[static_cast<unsigned char>(byte)];
    for (int y = 0; y < cellSize; ++y) {
      for (int x = 0; x < cellSize; ++x) rows[static_cast<std::size_t>(y)] += glyph && pixelOn(*glyph, x, y) ? '#' : '.';
    }
  }
  return rows;
}
