// A 16-colour picture painted into a window's 32-bit pixels: each picture
// pixel a square of `scale` window pixels, nearest neighbour, the picture
// centred and the rest of the window black. A window smaller than the
// enlarged picture shows its top left part.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framebuffer.h"
#include "platform/indexed_picture.h"

// Palette indices, row by row, `stride` apart; a part of a larger picture
// is a view too.
struct PictureView {
  const std::uint8_t* pixels;
  int width, height;
  int stride;

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::ptrdiff_t>(y) * stride + x]; }
};

PictureView viewOf(const Framebuffer& screen);
PictureView viewOf(const IndexedPicture& picture);

struct WindowPixels {
  std::uint32_t* pixels;
  int width, height;
  int pitch;  // pixels from the start of one row to the next
};

void paintEnlarged(PictureView picture, int scale, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                   WindowPixels window);
