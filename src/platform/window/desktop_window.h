// One window of the running SDL video, titled "mesh3", showing a 16-colour
// picture enlarged by a whole factor, nearest neighbour, so every pixel of
// the old screen stays a sharp square of equal size.
//
// The factor is the largest for which the 640x480 screen, and once they are
// known the desktop's decorations around the window (a title bar, borders),
// fit the desktop's usable area; on the window's first expose, when the
// window manager has framed it, a factor too large is taken down.
//
// Two ways to size it:
//   followsTheWindow  the user may resize the window; the picture takes the
//                     largest factor the window has room for, centred, the
//                     rest black (the results window)
//   fixedScale        the window is as large as the picture at the factor,
//                     and changes its size about its centre when the
//                     picture's size changes (the whole PC: 640x400 text,
//                     640x480 graphics)
//
// The picture is painted straight into the window's surface in software
// (on X11: no graphics context behind it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framebuffer.h"
#include "platform/window/enlarged_picture.h"
#include "platform/window/sdl_video.h"

struct SDL_Window;
struct SDL_Surface;

// The largest whole factor by which a picture (640x480 unless told) fits
// into the given area; at least 1.
int wholeScaleFactor(int areaWidth, int areaHeight, int pictureWidth = screenWidth, int pictureHeight = screenHeight);

class DesktopWindow {
 public:
  enum class Sizing : std::uint8_t { followsTheWindow, fixedScale };

  // `video` must outlive the window.
  DesktopWindow(SdlVideo& video, Sizing sizing);
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  // Opens the window for a picture of the given size, on the running video;
  // false if it cannot be made, problem() saying why.
  bool open(int pictureWidth, int pictureHeight);
  const std::string& problem() const { return problem_; }
  void close();
  bool isOpen() const { return window_ != nullptr; }
  int scale() const { return scale_; }
  // SDL's id of the open window, to tell its events from others.
  std::uint32_t id() const;
  // Where it is shown, for MESH3_DEBUG ("the window on X11 :0, scale 2").
  std::string shownOn() const;

  // Shows the picture; where only `changed` of it differs from the picture
  // shown last (of the same size), only that part is painted and sent.
  void show(PictureView picture, const std::array<PaletteColour, 16>& palette,
            std::optional<PictureArea> changed = std::nullopt);

 private:
  void fitWithItsDecorations();
  void fitToPicture(int width, int height);
  int scaleFor(const SDL_Surface& surface, PictureView picture) const;
  void paint(SDL_Surface& surface, PictureView picture, const std::array<PaletteColour, 16>& palette, int scale,
             std::optional<PictureArea> changed);

  SdlVideo& video_;
  Sizing sizing_;
  SDL_Window* window_ = nullptr;
  int scale_ = 1;
  int usableWidth_ = 0;  // the desktop's usable area when the window opened
  int usableHeight_ = 0;
  std::string problem_;
};
