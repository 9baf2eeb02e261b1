/*
 * Draws text one 8x8 cell after another, looking up only the glyph pixels that clipping leaves
 * visible.
 */
#include "screen/drawing_primitives.h"

void drawText(Canvas& canvas, int x, int y, std::string_view text, const Font8x8& font, std::uint8_t colour) {
  int cellLeft = x;
  for (const char c : text) {
    const auto glyph = static_cast<std::uint8_t>(c);
    const Rect cell{cellLeft, y, cellLeft + glyphSize - 1, y + glyphSize - 1};
    if (const auto visible = clipArea(canvas, cell)) {
      for (int row = visible->top; row <= visible->bottom; ++row) {
        for (int column = visible->left; column <= visible->right; ++column) {
          // Row and column count from the unclipped cell, so a cut glyph keeps its shape.
          if (glyphPixel(font, glyph, row - y, column - cellLeft)) {
            setInside(canvas, column, row, colour);
          }
        }
      }
    }
    // Hidden characters advance too, keeping later ones in place.
    cellLeft += glyphSize;
  }
}
