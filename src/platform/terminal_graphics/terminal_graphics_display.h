// The graphics screen shown in the terminal itself, as an image (sixel,
// kitty graphics or an iTerm2 inline image) in the terminal's alternate
// screen, at the top left, with the cursor hidden.
//
// The picture is sent whole, at the size chosen when the display was made,
// whenever it changed and a key is about to be waited for (showChanges(),
// called by the keyboard): so the characters typed at the results screen
// appear as they are typed. Leaving, the picture is taken away, the
// alternate screen is left and the cursor shown again. A run stopped at the
// results screen (the break key draws "^C" on it) calls finishShowing(),
// while the framebuffer still exists: the last changes are shown, then the
// display leaves the same way. A display destroyed while still showing
// leaves without looking at the framebuffer again.
//
// Sequences written (besides the images, see picture_sequence.h):
//   ESC [ ? 1049 h   to the alternate screen (the text screen is kept aside)
//   ESC [ ? 25 l     cursor hidden
//   ESC [ 2 J        alternate screen cleared
//   ESC [ H          cursor to the top left, where each picture is drawn
//   ESC [ ? 1049 l   back to the text screen
//   ESC [ ? 25 h     cursor shown
#pragma once

#include <array>

#include "platform/graphics_display.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/shown_picture.h"

class TerminalGraphicsDisplay final : public GraphicsDisplay {
 public:
  TerminalGraphicsDisplay(int outputFd, ImageRoute route, PixelSize pictureSize)
      : fd_(outputFd), route_(route), size_(pictureSize) {}
  TerminalGraphicsDisplay(const TerminalGraphicsDisplay&) = delete;
  TerminalGraphicsDisplay& operator=(const TerminalGraphicsDisplay&) = delete;
  ~TerminalGraphicsDisplay() override;

  bool available() override { return route_.kind != ImageKind::none; }
  bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
  void frameChanged() override { changed_ = true; }
  void leave() override;

  // Sends the picture if it changed since it was last sent.
  void showChanges();
  // The run is over: the last changes shown, then leave(), if still showing.
  void finishShowing();
  PixelSize pictureSize() const { return size_; }
  ImageRoute route() const { return route_; }

 private:
  int fd_;
  ImageRoute route_;
  PixelSize size_;
  const Framebuffer* screen_ = nullptr;  // while showing
  std::array<PaletteColour, 16> palette_{};
  bool changed_ = false;
};
