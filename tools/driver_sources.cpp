/*
 * Turns the three line-based source texts into driver structures, and turns a finished font back
 * into C++ source. Each parser walks its text through Lines, drops ignorable lines, splits the
 * rest with words, and converts fields with parseNumber, so the first fault throws with the
 * current line number. parseFontText is parseGlyphSheet at a fixed height plus a copy, and
 * fontHeaderText wraps the output of glyphRowLines. The words are views into the caller's text,
 * which must outlive the parse.
 */
#include "driver_sources.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The text split into lines, numbered from 1, without their line ends.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // Sets `line` to a view of the next line, or returns false at the end and leaves the number at
  // the last line read, which the "missing" errors then report. A final newline adds no extra
  // empty line: "a\n" yields just "a".
  bool next(std::string_view& line) {
    if (position_ >= text_.size()) {
      return false;
    }
    // Without a further '\n', find returns npos and min clamps it to the text's size, so an
    // unterminated last line is still delivered.
    const std::size_t end = std::min(text_.find('\n', position_), text_.size());
    line = text_.substr(position_, end - position_);
    // Dropping '\r' makes CRLF sources parse like LF ones, and dropping trailing blanks keeps them
    // out of the glyph row length check.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    position_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  int number_ = 0;
};

// The '#' must be the very first character; an indented one is parsed as a word. Since blanks at
// the end are already trimmed, a line that passes has at least one word, which the callers'
// w.front() relies on.
bool isIgnored(std::string_view line) { return line.empty() || line.front() == '#'; }

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  while (at < line.size()) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    result.push_back(line.substr(at, end - at));
    at = end;
  }
  return result;
}

// The range is inclusive. The whole word must be consumed, so "12x" fails, as does "0x1F" in base
// 16, where from_chars stops at the 'x'. A value too big for long comes back as an error code.
long parseNumber(std::string_view word, int base, long low, long high, int line, std::string_view what) {
  long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (error != std::errc{} || end != word.data() + word.size() || value < low || value > high) {
    throw SourceError(line, std::string(what) + " out of range or not a number: \"" + std::string(word) + "\"");
  }
  return value;
}

// T is deduced from both the slot and the value, so callers must cast to the slot's exact type.
// The value is parsed before this runs, so a repeated keyword with a bad value reports the bad
// value.
template <typename T>
void setOnce(std::optional<T>& slot, T value, int line, std::string_view keyword) {
  if (slot) {
    throw SourceError(line, "\"" + std::string(keyword) + "\" given twice");
  }
  slot = value;
}

// `count` includes the keyword itself, hence the count - 1 in the message; `w` must not be empty.
void expectWordCount(const std::vector<std::string_view>& w, std::size_t count, int line) {
  if (w.size() != count) {
    throw SourceError(line, "\"" + std::string(w.front()) + "\" takes " + std::to_string(count - 1) + " values");
  }
}

}  // namespace

DriverContents parseModeText(std::string_view text) {
  // Optionals tell a missing keyword from a legitimate zero, such as "driver 0". Palette and font
  // are not set here; the caller fills them in.
  std::optional<std::string> name;
  std::optional<std::int16_t> driver;
  std::optional<std::uint16_t> aspect;
  DriverContents contents;
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (isIgnored(line)) {
      continue;
    }
    const auto w = words(line);
    const int n = lines.number();
    if (w.front() == "name") {
      expectWordCount(w, 2, n);
      if (w[1].size() > driverNameLength) {
        throw SourceError(n, "driver name longer than " + std::to_string(driverNameLength) + " characters");
      }
      setOnce(name, std::string(w[1]), n, "name");
    } else if (w.front() == "driver") {
      expectWordCount(w, 2, n);
      setOnce(driver, static_cast<std::int16_t>(parseNumber(w[1], 10, -32768, 32767, n, "driver number")), n,
              "driver");
    } else if (w.front() == "aspect") {
      expectWordCount(w, 2, n);
      setOnce(aspect, static_cast<std::uint16_t>(parseNumber(w[1], 10, 1, 65535, n, "aspect value")), n, "aspect");
    } else if (w.front() == "mode") {
      expectWordCount(w, 5, n);
      contents.modes.push_back({static_cast<std::int16_t>(parseNumber(w[1], 10, -32768, 32767, n, "mode number")),
                                static_cast<std::uint16_t>(parseNumber(w[2], 10, 1, 65535, n, "width")),
                                static_cast<std::uint16_t>(parseNumber(w[3], 10, 1, 65535, n, "height")),
                                static_cast<std::uint16_t>(parseNumber(w[4], 10, 2, 65535, n, "colours"))});
    } else {
      throw SourceError(n, "unknown keyword \"" + std::string(w.front()) + "\"");
    }
  }
  if (!name || !driver || !aspect || contents.modes.empty()) {
    throw SourceError(lines.number(), "name, driver, aspect and at least one mode are needed");
  }
  contents.name = *name;
  contents.driverNumber = *driver;
  contents.aspect = *aspect;
  return contents;
}

Palette16 parsePaletteText(std::string_view text) {
  Palette16 palette{};
  // Both the number of colours stored and the index the next line must carry.
  std::size_t count = 0;
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (isIgnored(line)) {
      continue;
    }
    const auto w = words(line);
    const int n = lines.number();
    if (w.size() < 4 || w.size() > 5) {
      throw SourceError(n, "expected: index red green blue [name]");
    }
    // The full check comes first, so a seventeenth colour is refused before its index is parsed
    // and nothing is written past the palette.
    if (count == palette.size() ||
        parseNumber(w[0], 10, 0, 15, n, "colour index") != static_cast<long>(count)) {
      throw SourceError(n, "colour indices must run from 0 to 15 in order");
    }
    auto component = [&](std::string_view word) {
      // parseNumber alone would accept a single digit such as "F", so the width is checked here.
      if (word.size() != 2) {
        throw SourceError(n, "colour components are two hex digits");
      }
      return static_cast<std::uint8_t>(parseNumber(word, 16, 0, 255, n, "colour component"));
    };
    palette[count++] = {component(w[1]), component(w[2]), component(w[3])};
  }
  if (count != palette.size()) {
    throw SourceError(lines.number(), "16 colours are needed, found " + std::to_string(count));
  }
  return palette;
}

std::vector<std::uint8_t> parseGlyphSheet(std::string_view text, int rowsPerGlyph) {
  // Starting from zeros is what leaves glyphs absent from the sheet blank.
  std::vector<std::uint8_t> rows(glyphCount * static_cast<std::size_t>(rowsPerGlyph), 0);
  // Needed besides `rows` because a glyph drawn entirely clear has the same zero bytes as one not
  // given.
  std::vector<bool> seen(glyphCount, false);
  Lines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (isIgnored(line)) {
      continue;
    }
    const auto w = words(line);
    const int n = lines.number();
    // Only the third word's first character matters, so a name may run to several words. The size
    // test guards w[2].
    const bool named = w.size() > 2 && w[2].front() == ';';
    if ((w.size() != 2 && !named) || w[0] != "glyph" || w[1].size() != 2) {
      throw SourceError(n, "expected \"glyph XX\" with two hex digits, or \"glyph XX ; name\"");
    }
    const auto code = static_cast<std::size_t>(parseNumber(w[1], 16, 0, 255, n, "glyph code"));
    if (seen[code]) {
      throw SourceError(n, "glyph " + std::string(w[1]) + " given twice");
    }
    seen[code] = true;
    // The rows follow verbatim: a row may begin with '#', so no comments here.
    for (int row = 0; row < rowsPerGlyph; ++row) {
      // This overwrites `line`, but w[1] stays usable in the messages because it views the text,
      // not `line`. A blank line inside a glyph is an error, not skipped.
      if (!lines.next(line)) {
        throw SourceError(lines.number(),
                          "glyph " + std::string(w[1]) + " has fewer than " + std::to_string(rowsPerGlyph) + " rows");
      }
      // The width is fixed whatever rowsPerGlyph is, as each row packs into one byte.
      if (line.size() != static_cast<std::size_t>(glyphSize) || line.find_first_not_of(".#") != std::string_view::npos) {
        throw SourceError(lines.number(), "a glyph row is 8 characters of '.' and '#'");
      }
      std::uint8_t bits = 0;
      for (int column = 0; column < glyphSize; ++column) {
        if (line[static_cast<std::size_t>(column)] == '#') {
          // Column 0 is the top bit: ".##....#" gives 0x40 | 0x20 | 0x01 = 0x61.
          bits |= static_cast<std::uint8_t>(0x80u >> column);
        }
      }
      // Glyphs are stored by code, not in sheet order: with 8 rows, row 3 of glyph 41 goes to 65 *
      // 8 + 3 = 523.
      rows[code * static_cast<std::size_t>(rowsPerGlyph) + static_cast<std::size_t>(row)] = bits;
    }
  }
  return rows;
}

Font8x8 parseFontText(std::string_view text) {
  const std::vector<std::uint8_t> rows = parseGlyphSheet(text, glyphSize);
  Font8x8 font{};
  // The copy does no bounds check; Font8x8 must have room for glyphCount * glyphSize bytes.
  std::copy(rows.begin(), rows.end(), font.begin());
  return font;
}

// rowsPerGlyph must be positive because it divides the size. Rows left over after the last whole
// glyph are not printed.
std::string glyphRowLines(const std::vector<std::uint8_t>& rows, int rowsPerGlyph) {
  const auto height = static_cast<std::size_t>(rowsPerGlyph);
  std::string out;
  for (std::size_t glyph = 0; glyph < rows.size() / height; ++glyph) {
    out += "   ";
    for (std::size_t row = 0; row < height; ++row) {
      // " 0x41," is six characters plus the terminator, so it fits.
      char byte[8];
      std::snprintf(byte, sizeof byte, " 0x%02X,", rows[glyph * height + row]);
      out += byte;
    }
    char comment[24];
    std::snprintf(comment, sizeof comment, "  // %02zX\n", glyph);
    out += comment;
  }
  return out;
}

// variableName is pasted in as it is, so it must be a valid C++ identifier. The comma after the
// last byte is allowed in an initializer list.
std::string fontHeaderText(const Font8x8& font, std::string_view variableName, std::string_view sourceName) {
  return "// Generated by make_driver from " + std::string(sourceName) +
         "; edit that file, not this one.\n#pragma once\n\n#include \"platform/font8x8.h\"\n\n" +
         "inline constexpr Font8x8 " + std::string(variableName) + " = {\n" +
         glyphRowLines({font.begin(), font.end()}, glyphSize) + "};\n";
}
