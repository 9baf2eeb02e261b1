// The drawing primitives of the graphics library, as free functions on a
// Canvas. Colours are given explicitly; the library keeps the drawing state
// (drawing colour, fill) and passes it in.
//
// Coordinates are screen pixels, y growing downward. Angles are whole degrees
// counter-clockwise as seen on the screen, 0 pointing right: the point at angle
// t of an ellipse is (x + X cos t, y - Y sin t).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/font8x8.h"
#include "screen/canvas.h"

struct Ellipse {
  int x = 0;
  int y = 0;
  int xRadius = 0;
  int yRadius = 0;
};

struct ArcAngles {
  int start = 0;
  int end = 0;
};

// Every pixel between the two corners, both bounds included, clamped into the
// clipping window; nothing if the rectangle lies wholly outside it.
void fillBar(Canvas& canvas, Rect corners, std::uint8_t colour);

// A one-pixel line with both end points; pixels outside the window are dropped
// one by one, so the visible part is the same as on an unclipped screen.
void drawLine(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);

// The outline from the start angle counter-clockwise to the end angle, both end
// points included; an end below the start runs through 0, and start 0 with
// end 360 is the whole ellipse.
void drawEllipticArc(Canvas& canvas, Ellipse ellipse, ArcAngles angles, std::uint8_t colour);

// The sector between the two angles filled in `fillColour`, then its outline
// (the arc and the radii from the centre to the arc's end points) in
// `outlineColour`.
void drawPieSlice(Canvas& canvas, Ellipse ellipse, ArcAngles angles, std::uint8_t fillColour,
                  std::uint8_t outlineColour);

// Character k in the 8x8 cell whose top-left pixel is (x + 8k, y); only the
// glyph's pixels are set. A character partly outside the window shows the
// part of its glyph that lies inside.
void drawText(Canvas& canvas, int x, int y, std::string_view text, const Font8x8& font, std::uint8_t colour);
