/*
 * Keeps a pointer to the caller's framebuffer, which must stay alive until leave(), but copies the
 * palette.
 */
#include "platform/headless/headless_graphics_display.h"

bool HeadlessGraphicsDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  if (!options_.acceptsMode) {
    return false;
  }
  screen_ = &screen;
  palette_ = palette;
  frames_ = 0;
  ++entered_;
  return true;
}

void HeadlessGraphicsDisplay::leave() { screen_ = nullptr; }
