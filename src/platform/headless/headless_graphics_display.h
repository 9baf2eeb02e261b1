// A graphics display in memory: it shows nothing, but keeps what a real one
// would show (the framebuffer it was given and the palette), so the tests and
// the recorder can look at the graphics screen. Whether the detection finds
// it, and whether the mode switch succeeds, are set at construction.
#pragma once

#include <array>

#include "platform/graphics_display.h"

class HeadlessGraphicsDisplay final : public GraphicsDisplay {
 public:
  struct Options {
    bool available = true;     // what the detection reports
    bool acceptsMode = true;   // whether enter() succeeds
  };

  HeadlessGraphicsDisplay() = default;
  explicit HeadlessGraphicsDisplay(Options options) : options_(options) {}

  bool available() override { return options_.available; }
  bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
  void frameChanged() override { ++frames_; }
  void leave() override;

  bool inGraphicsMode() const { return screen_ != nullptr; }
  // The screen being shown; null in text mode.
  const Framebuffer* screen() const { return screen_; }
  const std::array<PaletteColour, 16>& palette() const { return palette_; }
  // How often the picture changed since the mode was entered.
  int frameCount() const { return frames_; }
  int timesEntered() const { return entered_; }

 private:
  Options options_;
  const Framebuffer* screen_ = nullptr;
  std::array<PaletteColour, 16> palette_{};
  int frames_ = 0;
  int entered_ = 0;
};
