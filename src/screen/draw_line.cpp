/*
 * Walks from the first point to the second, plotting a pixel at each step.
 */
#include <cstdlib>

#include "screen/drawing_primitives.h"

void drawLine(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Bresenham's method; the error term tracks both axes at once.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    plotPixel(canvas, x, y, colour);
    if (x == x2 && y == y2) {
      return;
    }
    // Saved before either test changes the error, so one pass can step both axes: from (0, 0) to
    // (3, 3) it is 0 and both tests hold.
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
}
