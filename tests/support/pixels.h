// Looking at framebuffers in tests.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/framebuffer.h"
#include "screen/canvas.h"

using Point = std::pair<int, int>;  // x, y

// The caller owns the screen. Every pixel starts as `colour`, so whatever a test draws in another
// colour can be told apart with pixelsOf() or extentOf().
inline std::unique_ptr<Framebuffer> blankScreen(std::uint8_t colour = 0) {
  auto screen = std::make_unique<Framebuffer>();
  screen->pixels.fill(colour);
  return screen;
}

// The pixels of the given colour.
inline std::set<Point> pixelsOf(const Framebuffer& screen, std::uint8_t colour) {
  std::set<Point> found;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      if (screen.at(x, y) == colour) {
        found.insert({x, y});
      }
    }
  }
  return found;
}

// Counts in the pixel array directly, as the positions do not matter; cheaper than taking the size
// of pixelsOf().
inline std::size_t countOf(const Framebuffer& screen, std::uint8_t colour) {
  return static_cast<std::size_t>(std::count(screen.pixels.begin(), screen.pixels.end(), colour));
}

// The smallest rectangle holding every pixel of the colour, if there is one.
inline std::optional<Rect> extentOf(const Framebuffer& screen, std::uint8_t colour) {
  std::optional<Rect> box;
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      if (screen.at(x, y) != colour) {
        continue;
      }
      if (!box) {
        // The first hit starts a box of one pixel, and later hits widen it. Pixels at (5, 2) and
        // (3, 4) give 5 to 5 and 2 to 2 first, then left 3 and bottom 4.
        box = Rect{x, y, x, y};
      }
      box->left = std::min(box->left, x);
      box->right = std::max(box->right, x);
      box->top = std::min(box->top, y);
      box->bottom = std::max(box->bottom, y);
    }
  }
  return box;
}

// All four edges belong to the rectangle, which matches the boxes extentOf() returns.
inline bool inside(Point p, Rect r) {
  return p.first >= r.left && p.first <= r.right && p.second >= r.top && p.second <= r.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
