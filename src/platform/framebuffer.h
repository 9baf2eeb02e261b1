// The 640x480 graphics screen: one palette index (0-15) per pixel, row by row.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 480;

struct Framebuffer {
  std::array<std::uint8_t, screenWidth * screenHeight> pixels{};

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * screenWidth + x)]; }
  void set(int x, int y, std::uint8_t colour) { pixels[static_cast<std::size_t>(y * screenWidth + x)] = colour; }
};

struct PaletteColour {
  std::uint8_t red, green, blue;
};
