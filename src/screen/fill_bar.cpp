/*
 * Fills only the part of the rectangle that clipping leaves, possibly none.
 */
#include "screen/drawing_primitives.h"

void fillBar(Canvas& canvas, Rect corners, std::uint8_t colour) {
  if (const auto visible = clipArea(canvas, corners)) {
    fillClipped(canvas, *visible, colour);
  }
}
