/*
 * Paints known colour indices at several window sizes and checks every pixel of the result against
 * an independent calculation. A case names the window size, the scale and the expected top left
 * corner of the picture; the test derives from these whether a pixel lies in the picture or the
 * border, and counts the differences in one sum.
 */
#include "platform/window/enlarged_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t black = 0xFF000000;

// Colour i is painted as 100 + i, so black borders and wrong indices show.
constexpr std::array<std::uint32_t, 16> colours{100, 101, 102, 103, 104, 105, 106, 107,
                                                108, 109, 110, 111, 112, 113, 114, 115};

// A step right adds 7 and a step down adds 3, modulo 16, so neighbours always differ and a shift
// by one pixel is noticed.
std::uint8_t indexAt(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 3) % 16); }

// The window's pixels in rows of `pitch`, the space past `width` left at a
// marker that painting must not touch.
struct Window {
  Window(int width, int height, int pitch)
      : width(width), height(height), pitch(pitch), pixels(static_cast<std::size_t>(pitch) * height, 7) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
  int width, height, pitch;
  std::vector<std::uint32_t> pixels;
};

TEST(EnlargedPicture, EachScreenPixelIsASquareCentredInTheWindowWithBlackAround) {
  struct Case {
    int width, height, scale, left, top;
  };
  auto screen = std::make_unique<Framebuffer>();
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      screen->set(x, y, indexAt(x, y));
    }
  }
  // The corner is half the space left over, rounded down: 1301x971 at scale 2 leaves 21 by 11,
  // giving 10 and 5. At 600x400 nothing is left over, so the picture starts at 0, 0 and is cut off
  // right and below.
  for (const Case c : {Case{640, 480, 1, 0, 0}, Case{1280, 960, 2, 0, 0}, Case{1301, 971, 2, 10, 5},
                       Case{700, 1000, 1, 30, 260}, Case{600, 400, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Window window(c.width, c.height, c.width + 3);
    paintEnlarged(viewOf(*screen), c.scale, colours, black,
                  {window.pixels.data(), window.width, window.height, window.pitch});
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int screenX = (x - c.left) / c.scale;
        const int screenY = (y - c.top) / c.scale;
        // The comparisons with left and top are needed because division rounds towards zero: with
        // left 10 and scale 2, x = 9 also gives screenX 0.
        const bool inside = x >= c.left && y >= c.top && screenX < screenWidth && screenY < screenHeight;
        wrong += window.at(x, y) != (inside ? colours[indexAt(screenX, screenY)] : black);
      }
      for (int x = c.width; x < window.pitch; ++x) {
        wrong += window.at(x, y) != 7;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
