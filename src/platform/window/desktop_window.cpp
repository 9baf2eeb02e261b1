#include "platform/window/desktop_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/process/asynchronous_signals.h"
#include "platform/window/broken_pipe_swallowed.h"

int wholeScaleFactor(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

DesktopWindow::DesktopWindow(SdlVideo& video, Sizing sizing) : video_(video), sizing_(sizing) {}

DesktopWindow::~DesktopWindow() { close(); }

bool DesktopWindow::open(int pictureWidth, int pictureHeight) {
  close();
  problem_.clear();
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0) {
    area = {0, 0, screenWidth, screenHeight};
  }
  usableWidth_ = area.w;
  usableHeight_ = area.h;
  // One factor for every picture the window shows: the largest, the
  // graphics screen, fits.
  scale_ = wholeScaleFactor(area.w, area.h);
  {
    // Threads a renderer starts inherit this thread's signal mask.
    const AsynchronousSignalsBlocked blocked;
    const BrokenPipeSwallowed quiet;
    window_ = SDL_CreateWindow("mesh3", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pictureWidth * scale_,
                               pictureHeight * scale_, sizing_ == Sizing::followsTheWindow ? SDL_WINDOW_RESIZABLE : 0);
  }
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    problem_ = std::string("the window could not be made: ") + SDL_GetError();
    close();
    return false;
  }
  video_.watch(window_);
  SDL_StartTextInput();
  return true;
}

void DesktopWindow::close() {
  if (window_ == nullptr) {
    return;
  }
  video_.unwatch();
  if (!video_.lost()) {
    const BrokenPipeSwallowed quiet;
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
}

std::uint32_t DesktopWindow::id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

std::string DesktopWindow::shownOn() const {
  return "the window on " + video_.shownOn() + ", scale " + std::to_string(scale_);
}

void DesktopWindow::show(PictureView picture, const std::array<PaletteColour, 16>& palette,
                         std::optional<PictureArea> changed) {
  if (!isOpen() || video_.lost()) {
    return;
  }
  const BrokenPipeSwallowed quiet;
  const int scaleBefore = scale_;
  fitWithItsDecorations();
  if (sizing_ == Sizing::fixedScale) {
    fitToPicture(picture.width * scale_, picture.height * scale_);
  }
  // The surface is made anew when the window's size changes.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  if (scale_ != scaleBefore) {
    changed.reset();
  }
  const int scale = scaleFor(*surface, picture);
  if (surface->format->BytesPerPixel == sizeof(std::uint32_t)) {
    paint(*surface, picture, palette, scale, changed);
  } else {
    // A display of fewer colours: painted in 32 bits, then converted.
    SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (painted == nullptr) {
      return;
    }
    paint(*painted, picture, palette, scale, std::nullopt);
    SDL_BlitSurface(painted, nullptr, surface, nullptr);
    SDL_FreeSurface(painted);
    changed.reset();
  }
  if (!changed) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const int left = std::max(0, (surface->w - picture.width * scale) / 2);
  const int top = std::max(0, (surface->h - picture.height * scale) / 2);
  const SDL_Rect part{left + changed->left * scale, top + changed->top * scale, changed->width * scale,
                      changed->height * scale};
  SDL_UpdateWindowSurfaceRects(window_, &part, 1);
}

int DesktopWindow::scaleFor(const SDL_Surface& surface, PictureView picture) const {
  return sizing_ == Sizing::followsTheWindow ? wholeScaleFactor(surface.w, surface.h, picture.width, picture.height)
                                             : scale_;
}

// The whole window, or only the window pixels that enlarge the changed part.
void DesktopWindow::paint(SDL_Surface& surface, PictureView picture, const std::array<PaletteColour, 16>& palette,
                          int scale, std::optional<PictureArea> changed) {
  std::array<std::uint32_t, 16> colours{};
  std::transform(palette.begin(), palette.end(), colours.begin(), [&surface](PaletteColour colour) {
    return SDL_MapRGB(surface.format, colour.red, colour.green, colour.blue);
  });
  const bool locked = SDL_MUSTLOCK(&surface);
  if (locked && SDL_LockSurface(&surface) != 0) {
    return;
  }
  const int pitch = surface.pitch / static_cast<int>(sizeof(std::uint32_t));
  WindowPixels window{static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h, pitch};
  if (changed) {
    const int left = std::max(0, (surface.w - picture.width * scale) / 2) + changed->left * scale;
    const int top = std::max(0, (surface.h - picture.height * scale) / 2) + changed->top * scale;
    picture.pixels += static_cast<std::ptrdiff_t>(changed->top) * picture.stride + changed->left;
    picture.width = changed->width;
    picture.height = changed->height;
    window = {window.pixels + static_cast<std::ptrdiff_t>(top) * pitch + left,
              std::min(changed->width * scale, surface.w - left), std::min(changed->height * scale, surface.h - top),
              pitch};
  }
  if (window.width > 0 && window.height > 0) {
    paintEnlarged(picture, scale, colours, SDL_MapRGB(surface.format, 0, 0, 0), window);
  }
  if (locked) {
    SDL_UnlockSurface(&surface);
  }
}

// The desktop's decorations (a title bar, borders) become known only once the
// window manager has framed the shown window, before it is first exposed;
// where the usable area less them has no room for the factor chosen, the
// window takes the largest one that fits. Looked at before each showing,
// which follows every expose.
void DesktopWindow::fitWithItsDecorations() {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
    return;
  }
  const int scale = wholeScaleFactor(usableWidth_ - left - right, usableHeight_ - top - bottom);
  if (scale >= scale_) {
    return;
  }
  scale_ = scale;
  // A window of fixed scale takes its new size with the next picture.
  if (sizing_ == Sizing::followsTheWindow) {
    SDL_SetWindowSize(window_, screenWidth * scale_, screenHeight * scale_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

// The window takes the size of the picture, grown or shrunk about its
// centre so that it stays on the desktop.
void DesktopWindow::fitToPicture(int width, int height) {
  int shownWidth = 0;
  int shownHeight = 0;
  SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
  if (shownWidth == width && shownHeight == height) {
    return;
  }
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, x + (shownWidth - width) / 2, y + (shownHeight - height) / 2);
}
