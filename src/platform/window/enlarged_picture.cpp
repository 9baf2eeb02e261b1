/*
 * Goes through the window one row at a time and writes each of its pixels once, looking colours up
 * only in the first row of each enlarged picture row.
 */
#include "platform/window/enlarged_picture.h"

#include <algorithm>

PictureView viewOf(const Framebuffer& screen) { return {screen.pixels.data(), screenWidth, screenHeight, screenWidth}; }

PictureView viewOf(const IndexedPicture& picture) {
  return {picture.pixels.data(), picture.width, picture.height, picture.width};
}

void paintEnlarged(PictureView picture, int scale, const std::array<std::uint32_t, 16>& colours, std::uint32_t black,
                   WindowPixels window) {
  const int left = std::max(0, (window.width - picture.width * scale) / 2);
  const int top = std::max(0, (window.height - picture.height * scale) / 2);
  const int shownWidth = std::min(window.width - left, picture.width * scale);
  for (int y = 0; y < window.height; ++y) {
    std::uint32_t* row = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
    // Division rounds toward zero, so the row just above the picture also gives 0 (scale 2, top
    // 10, y 9: -1 / 2); hence the separate test of y < top.
    const int pictureY = (y - top) / scale;
    if (y < top || pictureY >= picture.height) {
      std::fill(row, row + window.width, black);
      continue;
    }
    // The picture's top row has remainder 0, so the copy never reads above the window's first row.
    if ((y - top) % scale != 0) {
      // Every row of a square but the first repeats the row above.
      std::copy(row - window.pitch, row - window.pitch + window.width, row);
      continue;
    }
    std::fill(row, row + left, black);
    for (int x = 0; x < shownWidth; ++x) {
      // The mask keeps the index within the 16 colours.
      row[left + x] = colours[picture.at(x / scale, pictureY) & 0x0F];
    }
    std::fill(row + left + shownWidth, row + window.width, black);
  }
}
