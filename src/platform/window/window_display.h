// The graphics screen in a desktop window (desktop_window.h, as the user may
// resize it): the 640x480 framebuffer of palette indices, enlarged.
//
// SDL's video is started only when asked for (available or enter) and shut
// down again on leave and on destruction. The window module's loader may
// start it ahead, on its own thread, before the program uses the display
// (window_module.h); from then on the SDL calls come from the thread that
// uses it, except the video's wake(), which any thread may call.
// WindowKeyboard does the waiting: it presents the picture before each wait
// for a key and on expose and resize events.
//
//   WindowDisplay window;
//   WindowKeyboard keyboard(window, terminalKeyboard);
//   VideoAdapter video(textScreen, window);
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics_display.h"
#include "platform/window/desktop_window.h"
#include "platform/window/sdl_video.h"

class WindowDisplay final : public GraphicsDisplay {
 public:
  WindowDisplay() = default;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;
  ~WindowDisplay() override;

  // True when a window system can be reached and one of its displays has
  // room for 640x480.
  bool available() override;
  bool enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) override;
  void frameChanged() override { changed_ = true; }
  void leave() override;

  bool isOpen() const { return window_.isOpen(); }
  std::uint32_t windowId() const { return window_.id(); }
  int scale() const { return window_.scale(); }
  std::string shownOn() const { return window_.shownOn(); }
  SdlVideo& video() { return video_; }
  bool displayLost() const { return video_.lost(); }
  // Why available() or enter() said no, in words for the user.
  const std::string& problem() const { return problem_.empty() ? video_.problem() : problem_; }

  // Shows the framebuffer if it changed since it was last shown.
  void presentIfChanged();
  // Shows it in any case (the window was uncovered or resized).
  void present();

 private:
  void closeWindow();

  SdlVideo video_;
  DesktopWindow window_{video_, DesktopWindow::Sizing::followsTheWindow};
  std::string problem_;  // the window's own, where the video started
  const Framebuffer* screen_ = nullptr;
  std::array<PaletteColour, 16> palette_{};
  bool changed_ = false;
};
