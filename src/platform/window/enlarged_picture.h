// The 640x480 screen painted into a window's 32-bit pixels: each screen pixel
// a square of the largest whole size that fits the window, nearest neighbour,
// the picture centred and the rest of the window black. A window smaller
// than the screen shows its top left part.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framebuffer.h"

struct WindowPixels {
  std::uint32_t* pixels;
  int width, height;
  int pitch;  // pixels from the start of one row to the next
};

void paintEnlarged(const Framebuffer& screen, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                   WindowPixels window);
