// A graphics display that is never there: the detection says no and the mode
// switch fails. For tests that run only in text mode.
#pragma once

#include "platform/graphics_display.h"

class UnavailableGraphicsDisplay final : public GraphicsDisplay {
 public:
  bool available() override { return false; }
  bool enter(const Framebuffer&, const std::array<PaletteColour, 16>&) override { return false; }
  void frameChanged() override {}
  void leave() override {}
};
