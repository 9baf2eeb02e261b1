// The graphics screen shown in the terminal itself, as an image (sixel,
// kitty graphics or an iTerm2 inline image) in the terminal's alternate
// screen, at the top left, with the cursor hidden.
//
// The picture is sent whole, in the form (size, colours) the terminal's
// window and answers give, whenever it changed and the keyboard's input has
// gone quiet (follow(WaitEvent::inputQuiet)): so the characters typed at the
// results screen appear as they are typed, one picture for a burst of them.
// When the window's size has changed and settled, the picture is fitted to
// it again and redrawn; when the process is continued after a stop, the
// alternate screen is entered again and the picture redrawn.
//
// While showing, the alternate screen is registered with the terminal rescue
// (platform/process/rescue.h), so that a stop or a fatal signal gives the shell its
// own screen back, cursor shown. Leaving, the picture is taken away, the
// alternate screen is left and the cursor shown again. A run stopped at the
// results screen (the break key draws "^C" on it) calls finishShowing(),
// while the framebuffer still exists: the last changes are shown, then the
// display leaves the same way. A display destroyed while still showing
// leaves without looking at the framebuffer again.
//
// Sequences written (besides the images, see picture_sequence.h):
//   ESC [ ? 1049 h   to the alternate screen (the text screen is kept aside)
//   ESC [ ? 25 l     cursor hidden
//   ESC [ 2 J        alternate screen cleared (again before a picture of
//                    another size)
//   ESC [ H          cursor to the top left, where each picture is drawn
//   ESC [ ? 1049 l   back to the text screen
//   ESC [ ? 25 h     cursor shown
#pragma once

#include <array>
#include <string>

#include "platform/graphics_display.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal_graphics/image_route.h"
#include "platform/terminal_graphics/picture_form.h"

class TerminalGraphicsDisplay final : public GraphicsDisplay {
 public:
  // `window`: the window's size when the terminal gave `answers`.
  TerminalGraphicsDisplay(int outputFd, ImageRoute route, const TerminalAnswers& answers, const WindowSize& window);
  TerminalGraphicsDisplay(const TerminalGraphicsDisplay&) = delete;
  TerminalGraphicsDisplay& operator=(const TerminalGraphicsDisplay&) = delete;
  ~TerminalGraphicsDisplay() override;

  bool available() override { return route_.kind != ImageKind::none; }
  bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
  void frameChanged() override { changed_ = true; }
  void leave() override;

  // What the keyboard's wait saw happen, followed while showing.
  void follow(WaitEvent event);
  // The run is over: the last changes shown, then leave(), if still showing.
  void finishShowing();
  PixelSize pictureSize() const { return form_.size; }
  ImageRoute route() const { return route_; }
  // Empty while the picture is shown whole; else what reducedPictureNote says.
  std::string reducedNote() const;

 private:
  void showChanges();
  void refit();

  int fd_;
  ImageRoute route_;
  TerminalAnswers answers_;
  WindowSize answeredWindow_;
  WindowSize window_;
  PictureForm form_;
  const Framebuffer* screen_ = nullptr;  // while showing
  std::array<PaletteColour, 16> palette_{};
  bool changed_ = false;
  int rescueRegistration_ = -1;
};
