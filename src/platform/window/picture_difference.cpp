/*
 * Compares two pictures row by row and grows one rectangle around all differing pixels, so two
 * distant changes also take in what lies between them.
 */
#include "platform/window/picture_difference.h"

#include <algorithm>
#include <cstring>

namespace {

bool samePalette(const IndexedPicture& a, const IndexedPicture& b) {
  return std::equal(a.palette.begin(), a.palette.end(), b.palette.begin(), [](PaletteColour x, PaletteColour y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
  });
}

}  // namespace

PictureArea differingArea(const IndexedPicture& before, const IndexedPicture& after) {
  // Sizes must match before the rows are compared, as both are addressed by the width of `after`;
  // a changed palette can recolour pixels whose indices are equal.
  if (before.width != after.width || before.height != after.height || !samePalette(before, after)) {
    return {0, 0, after.width, after.height};
  }
  int left = after.width;
  int right = -1;
  int top = after.height;
  int bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    const std::uint8_t* const was = &before.pixels[static_cast<std::size_t>(y) * after.width];
    const std::uint8_t* const is = &after.pixels[static_cast<std::size_t>(y) * after.width];
    if (std::memcmp(was, is, static_cast<std::size_t>(after.width)) == 0) {
      continue;
    }
    top = std::min(top, y);
    bottom = y;
    const auto first = std::mismatch(was, was + after.width, is).first - was;
    int last = after.width - 1;
    // Needs no lower bound: memcmp found a difference in this row, so the loop stops at `first` at
    // the latest.
    while (was[last] == is[last]) {
      --last;
    }
    left = std::min(left, static_cast<int>(first));
    right = std::max(right, last);
  }
  if (bottom < 0) {
    return {0, 0, 0, 0};
  }
  // Both edges are inclusive: columns 8 to 15 give a width of 8.
  return {left, top, right - left + 1, bottom - top + 1};
}
