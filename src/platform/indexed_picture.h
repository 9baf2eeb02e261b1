// A picture of 16 colours: one palette index (0-15) per pixel, row by row,
// with the palette that gives the indices their colours. What the PC screen
// shows in either mode, and what the PNG writer writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

// A part of a picture, in its pixels.
struct PictureArea {
  int left, top, width, height;

  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<PaletteColour, 16> palette{};

  // A picture of the given size, all colour 0.
  void resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  }
  std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }
  void set(int x, int y, std::uint8_t colour) { pixels[index(x, y)] = colour; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};
