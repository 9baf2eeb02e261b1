/*
 * Paints the window from the top down, because rows within a square are copied from the one above
 * and only the first looks up colours.
 */
#include "platform/window/enlarged_picture.h"

#include <algorithm>

#include "platform/window/window_display.h"

void paintEnlarged(const Framebuffer& screen, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                   WindowPixels window) {
  const int scale = wholeScaleFactor(window.width, window.height);
  // At scale 2 a 1300x1000 window has margins of 10 and 20.
  const int left = std::max(0, (window.width - screenWidth * scale) / 2);
  const int top = std::max(0, (window.height - screenHeight * scale) / 2);
  const int shownWidth = std::min(window.width - left, screenWidth * scale);
  for (int y = 0; y < window.height; ++y) {
    std::uint32_t* row = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
    const int screenY = (y - top) / scale;
    // Division rounds toward zero, so with a scale above 1 the row just above the picture also
    // gives screenY 0; only y < top tells it apart.
    if (y < top || screenY >= screenHeight) {
      std::fill(row, row + window.width, black);
      continue;
    }
    if ((y - top) % scale != 0) {
      // Every row of a square but the first repeats the row above.
      std::copy(row - window.pitch, row - window.pitch + window.width, row);
      continue;
    }
    std::fill(row, row + left, black);
    const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(screenY) * screenWidth];
    for (int x = 0; x < shownWidth; ++x) {
      row[left + x] = colours[source[x / scale] & 0x0F];
    }
    std::fill(row + left + shownWidth, row + window.width, black);
  }
}
