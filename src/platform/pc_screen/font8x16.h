// The 8x16 font of the PC screen's text mode: 256 glyphs in CP866 order,
// drawn in data/font8x16.txt and turned into the array pcScreenFont
// (generated header pc_screen_font.h) at build time.
//
// Glyph c, row r (0 = top) is byte [c * 16 + r]; bit 7 is the leftmost pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int cellWidth = 8;
inline constexpr int cellHeight = 16;

using Font8x16 = std::array<std::uint8_t, 256 * cellHeight>;

constexpr std::uint8_t glyphRowBits(const Font8x16& font, std::uint8_t glyph, int row) {
  return font[static_cast<std::size_t>(glyph) * cellHeight + static_cast<std::size_t>(row)];
}
