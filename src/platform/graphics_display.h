// Where the graphics screen is shown: a window, or memory for the tests and
// the recorder.
#pragma once

#include "platform/framebuffer.h"

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;
  // The detection: can a 640x480, 16-colour screen be shown at all?
  virtual bool available() = 0;
  // Switches to graphics: from now on `screen` is shown, until leave().
  // Returns false if the switch failed.
  virtual bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) = 0;
  // The screen's pixels changed; show them before the next wait for a key.
  virtual void frameChanged() = 0;
  virtual void leave() = 0;
};
