/*
 * Ties the running of SDL's video to the use of one window. available() and enter() start the
 * video, and whichever of them then fails stops it again; leave() and the destructor close the
 * window before stopping it. Between enter() and leave() the framebuffer is only pointed to, while
 * the palette is a copy.
 */
#include "platform/window/window_display.h"

#include <SDL.h>

namespace {

bool desktopHasRoomForTheScreen() {
  const int displays = SDL_GetNumVideoDisplays();
  for (int display = 0; display < displays; ++display) {
    SDL_DisplayMode mode;
    // Both sides must fit on a single display: two displays 400 wide do not add up to 640.
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w >= screenWidth && mode.h >= screenHeight) {
      return true;
    }
  }
  return false;
}

}  // namespace

WindowDisplay::~WindowDisplay() {
  closeWindow();
  video_.stop();
}

bool WindowDisplay::available() {
  if (displayLost()) {
    return false;
  }
  // Answered before the room check, whose failure would stop the video under an open window.
  if (isOpen()) {
    return true;
  }
  problem_.clear();
  if (!video_.start()) {
    return false;
  }
  if (desktopHasRoomForTheScreen()) {
    return true;
  }
  problem_ = "the desktop has no room for the 640x480 screen";
  video_.stop();
  return false;
}

bool WindowDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  closeWindow();
  problem_.clear();
  if (displayLost() || !video_.start()) {
    return false;
  }
  if (!window_.open(screenWidth, screenHeight)) {
    problem_ = window_.problem();
    video_.stop();
    return false;
  }
  palette_ = palette;
  screen_ = &screen;
  present();
  return true;
}

void WindowDisplay::leave() {
  closeWindow();
  video_.stop();
}

void WindowDisplay::closeWindow() {
  window_.close();
  screen_ = nullptr;
  changed_ = false;
}

void WindowDisplay::presentIfChanged() {
  if (changed_) {
    present();
  }
}

void WindowDisplay::present() {
  if (screen_ == nullptr) {
    return;
  }
  window_.show(viewOf(*screen_), palette_);
  changed_ = false;
}
