// The drawing surface of the graphics library: a non-owning view of the
// framebuffer together with the clipping window, handed to the drawing
// primitives (drawing_primitives.h).
//
// Every area primitive first passes its rectangle through clipArea, so the
// loops that follow touch only pixels inside the window; one-pixel-wide
// primitives (lines, arcs) go through plotPixel, which drops what lies outside.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/framebuffer.h"

// A rectangle of pixels, both bounds included.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Canvas {
  Framebuffer& pixels;
  Rect clip{0, 0, screenWidth - 1, screenHeight - 1};
};

// The part of `area` inside the clipping window. The corners may come in any
// order; a rectangle wholly to one side of the window gives nothing, any other
// has each coordinate clamped into the window.
std::optional<Rect> clipArea(const Canvas& canvas, Rect area);

// The display has four colour planes, so only the low four bits of a colour
// reach the pixel.
inline constexpr std::uint8_t displayPlaneMask = 0x0F;

// Sets one pixel if it lies inside the clipping window.
void plotPixel(Canvas& canvas, int x, int y, std::uint8_t colour);

// Sets a pixel already known to lie inside the clipping window.
inline void setInside(Canvas& canvas, int x, int y, std::uint8_t colour) {
  canvas.pixels.set(x, y, colour & displayPlaneMask);
}

// Sets every pixel of an already clipped rectangle.
void fillClipped(Canvas& canvas, Rect clipped, std::uint8_t colour);
