/*
 * Keeps drawing inside the clipping window, by cutting rectangles to it before they are filled and
 * by testing single pixels.
 */
#include "screen/canvas.h"

#include <algorithm>
#include <utility>

std::optional<Rect> clipArea(const Canvas& canvas, Rect area) {
  if (area.left > area.right) {
    std::swap(area.left, area.right);
  }
  if (area.top > area.bottom) {
    std::swap(area.top, area.bottom);
  }
  const Rect& clip = canvas.clip;
  // The bounds are inclusive: with clip.right at 99, a rectangle starting at 99 keeps one column
  // and one starting at 100 gives nothing.
  if (area.right < clip.left || area.left > clip.right || area.bottom < clip.top || area.top > clip.bottom) {
    return std::nullopt;
  }
  return Rect{std::max(area.left, clip.left), std::max(area.top, clip.top), std::min(area.right, clip.right),
              std::min(area.bottom, clip.bottom)};
}

void plotPixel(Canvas& canvas, int x, int y, std::uint8_t colour) {
  const Rect& clip = canvas.clip;
  if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) {
    return;
  }
  setInside(canvas, x, y, colour);
}

void fillClipped(Canvas& canvas, Rect clipped, std::uint8_t colour) {
  for (int y = clipped.top; y <= clipped.bottom; ++y) {
    for (int x = clipped.left; x <= clipped.right; ++x) {
      setInside(canvas, x, y, colour);
    }
  }
}
