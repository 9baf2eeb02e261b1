// Prints text drawn with the font file as '#' and '.' rows, to look at the
// glyphs while drawing them:
//   mesh3_font_preview [--font FILE] [--codes XX-YY] [TEXT...]
// Each TEXT (UTF-8; ASCII and the Russian letters are turned into CP866) is
// one strip of cells; --codes shows a range of bytes, sixteen to a strip.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/font_sheet.h"

namespace {

// CP866 byte of a Unicode code point, for ASCII and the Russian alphabet.
std::optional<char> cp866Byte(std::uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  if (codePoint >= 0x410 && codePoint <= 0x42F) return static_cast<char>(0x80 + (codePoint - 0x410));
  if (codePoint >= 0x430 && codePoint <= 0x43F) return static_cast<char>(0xA0 + (codePoint - 0x430));
  if (codePoint >= 0x440 && codePoint <= 0x44F) return static_cast<char>(0xE0 + (codePoint - 0x440));
  if (codePoint == 0x401) return static_cast<char>(0xF0);
  if (codePoint == 0x451) return static_cast<char>(0xF1);
  return std::nullopt;
}

// Two-byte UTF-8 sequences are enough for the letters above; anything else
// that is not ASCII shows as '?'.
std::string toCp866(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::uint32_t codePoint = lead;
    if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      codePoint = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    } else if (lead >= 0x80) {
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
      codePoint = 0xFFFD;
    }
    bytes += cp866Byte(codePoint).value_or('?');
  }
  return bytes;
}

void printStrip(const FontSheet& font, std::string_view bytes) {
  for (const auto& row : renderText(font, bytes)) std::cout << row << '\n';
  std::cout << '\n';
}

std::optional<std::pair<int, int>> codeRange(const std::string& text) {
  unsigned first = 0;
  unsigned last = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%2x-%2x%c", &first, &last, &end) != 2 || first > last) return std::nullopt;
  return std::pair{static_cast<int>(first), static_cast<int>(last)};
}

}  // namespace

int main(int argc, char** argv) {
  std::string fontPath = MESH3_SOURCE_DIR "/data/font8x8.txt";
  std::optional<std::pair<int, int>> range;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--font" && i + 1 < argc) {
      fontPath = argv[++i];
    } else if (arg == "--codes" && i + 1 < argc) {
      range = codeRange(argv[++i]);
      if (!range) {
        std::cerr << "--codes wants XX-YY, two hexadecimal bytes\n";
        return 2;
      }
    } else {
      texts.push_back(arg);
    }
  }
  const FontSheet font = readFontSheetFile(fontPath);
  for (const auto& problem : font.problems) std::cerr << fontPath << ": " << problem << '\n';
  if (range) {
    for (int start = range->first; start <= range->second; start += 16) {
      std::string bytes;
      for (int code = start; code <= range->second && code < start + 16; ++code) bytes += static_cast<char>(code);
      printStrip(font, bytes);
    }
  }
  for (const auto& text : texts) printStrip(font, toCp866(text));
  return font.problems.empty() ? 0 : 1;
}
