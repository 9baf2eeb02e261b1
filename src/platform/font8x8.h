// An 8x8 bitmap font of 256 glyphs in CP866 order: the display's teletype and
// the graphics driver's text both draw with one.
//
// Glyph c, row r (0 = top) is byte [c * 8 + r]; bit 7 is the leftmost pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int glyphSize = 8;
inline constexpr std::size_t glyphCount = 256;

using Font8x8 = std::array<std::uint8_t, glyphCount * glyphSize>;

constexpr bool glyphPixel(const Font8x8& font, std::uint8_t glyph, int row, int column) {
  return (font[static_cast<std::size_t>(glyph) * glyphSize + static_cast<std::size_t>(row)] & (0x80u >> column)) != 0;
}
