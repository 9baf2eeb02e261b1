// The display adapter of the stand-in PC: in text mode the teletype writes to
// the text screen; in graphics mode the screen is the framebuffer, and the
// teletype draws its characters into it (typed keys echo on the graphics
// screen, as the old display services did).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/framebuffer.h"
#include "platform/graphics_display.h"
#include "platform/text_screen.h"

class VideoAdapter {
 public:
  VideoAdapter(TextScreen& text, GraphicsDisplay& graphics) : text_(text), graphics_(graphics) {}

  // The teletype of the current mode.
  void writeByte(std::uint8_t byte, std::uint8_t attribute);
  void clearText(std::uint8_t attribute) { text_.clear(attribute); }
  std::uint8_t startupAttribute() const { return text_.startupAttribute(); }
  void flush();

  // The text written so far is made visible first: the graphics display
  // may be the same terminal.
  bool graphicsAvailable();
  // Switches to the 640x480x16 mode with the given palette, the text
  // written so far made visible first; the framebuffer starts black. False
  // if the display refused.
  bool enterGraphics(const std::array<PaletteColour, 16>& palette);
  // Back to text mode; the text screen comes back empty.
  void leaveGraphics();
  bool inGraphicsMode() const { return inGraphics_; }

  // The graphics mode's 300 KB picture, made when it is first needed.
  Framebuffer& framebuffer();
  // Drawing changed the framebuffer.
  void frameChanged() { graphics_.frameChanged(); }

 private:
  void drawTeletypeGlyph(std::uint8_t byte, std::uint8_t colour);

  TextScreen& text_;
  GraphicsDisplay& graphics_;
  bool inGraphics_ = false;
  std::unique_ptr<Framebuffer> framebuffer_;
  int column_ = 0;  // teletype cursor in graphics mode, in 8x16 cells
  int row_ = 0;
};
