#include "platform/window/pc_window.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

#include "platform/charset/control_codes.h"
#include "platform/process/asynchronous_signals.h"
#include "platform/window/window_display.h"
#include "platform/window/window_keys.h"

namespace {

constexpr Key enterKey{KeyKind::character, control::enter};
constexpr Key interruptedKey{KeyKind::interrupted, 0};

bool environmentNames(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL sends its wake-up events through a second connection, which can still
// name the window after it is gone, as late as SDL's shutdown at the end of
// the run; Xlib's own handler would end the process over such an error with
// exit code 1. A request about a window that has gone has nothing left to
// do, so errors are let pass, for the rest of the process (the handler is
// Xlib's process-wide one, and the process ends soon after the window).
int ignoreError(Display*, XErrorEvent*) { return 0; }

bool sameBlinkPhase(BlinkPhase a, BlinkPhase b) {
  return a.cursorShown == b.cursorShown && a.blinkingCharactersShown == b.blinkingCharactersShown;
}

// The picture enlarged `scale` times into a surface of 32-bit pixels of
// its size; every row of a square but the first repeats the row above.
void paintEnlarged(const IndexedPicture& picture, int scale, SDL_Surface& surface) {
  std::uint32_t colours[16];
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    const PaletteColour c = picture.palette[i];
    colours[i] = SDL_MapRGB(surface.format, c.red, c.green, c.blue);
  }
  auto* const pixels = static_cast<std::uint8_t*>(surface.pixels);
  const auto rowAt = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
  };
  const int width = picture.width * scale;
  for (int y = 0; y < picture.height * scale; ++y) {
    std::uint32_t* const row = rowAt(y);
    if (y % scale != 0) {
      std::copy(rowAt(y - 1), rowAt(y - 1) + width, row);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      row[x] = colours[picture.at(x / scale, y / scale) & 0x0F];
    }
  }
}

}  // namespace

PcWindow::PcWindow(PcScreen& screen, SignalStops& stops) : screen_(screen), stops_(stops) {
  screen_.whenPictureChanges([this] { changed_ = true; });
}

PcWindow::~PcWindow() {
  screen_.whenPictureChanges({});
  SDL_FreeSurface(enlarged_);
  if (videoStarted_) {
    SDL_Quit();
  }
}

bool PcWindow::open() {
  // No display server named: no try, since the video drivers' probing would
  // print its complaints.
  const bool wayland = environmentNames("WAYLAND_DISPLAY");
  if (!wayland && !environmentNames("DISPLAY")) {
    return false;
  }
  if (!wayland) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Before SDL's start: SDL keeps the handler it finds, calls it from its
    // own, and puts it back when it shuts down.
    XSetErrorHandler(ignoreError);
  }
  // The stop signals are the program's own; the picture is painted in
  // software, with no graphics context behind it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Threads SDL starts inherit the block, so signals reach this thread.
  const AsynchronousSignalsBlocked blocked;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return false;
  }
  videoStarted_ = true;
  SDL_Rect area{0, 0, screenWidth, screenHeight};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
    SDL_GetDisplayBounds(0, &area);
  }
  // One scale for both modes: the larger one, graphics, fits.
  scale_ = wholeScaleFactor(area.w, area.h);
  window_ = SDL_CreateWindow("mesh3", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             screen_.pictureWidth() * scale_, screen_.pictureHeight() * scale_, 0);
  if (window_ == nullptr) {
    return false;
  }
  SDL_StartTextInput();
  show();
  return true;
}

Key PcWindow::readKey() {
  for (;;) {
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (pendingStop() != StopRequest::none) {
      return interruptedKey;
    }
    showIfDue();
    const std::chrono::milliseconds now = sinceStart();
    const auto timeout = static_cast<int>((nextBlinkChange(now) - now).count());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(timeout, 1)) != 0) {
      handle(event);
    }
  }
}

StopRequest PcWindow::pendingStop() {
  const StopRequest signalled = stops_.pendingStop();
  if (signalled == StopRequest::none && breakKey_) {
    return StopRequest::breakKey;
  }
  return signalled;
}

int PcWindow::terminationExitCode() { return stops_.terminationExitCode(); }

void PcWindow::discardPending() {
  keys_.clear();
  breakKey_ = false;
  stops_.clearBreak();
}

void PcWindow::showIfDue() {
  const bool blinks = !screen_.inGraphicsMode() && !sameBlinkPhase(blinkPhaseAt(sinceStart()), shownPhase_);
  if (changed_ || blinks) {
    show();
  }
}

void PcWindow::show() {
  const BlinkPhase phase = blinkPhaseAt(sinceStart());
  screen_.paint(picture_, phase);
  changed_ = false;
  shownPhase_ = phase;
  const int width = picture_.width * scale_;
  const int height = picture_.height * scale_;
  fitWindow(width, height);
  if (enlarged_ == nullptr || enlarged_->w != width || enlarged_->h != height) {
    SDL_FreeSurface(enlarged_);
    enlarged_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  SDL_Surface* const surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || enlarged_ == nullptr) {
    return;
  }
  // Painted apart, then copied over: the copy converts to the window's pixel
  // format and clips to its size, which lags behind a resize until the
  // window system has made it.
  paintEnlarged(picture_, scale_, *enlarged_);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_BlitSurface(enlarged_, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window_);
}

// The window takes the size of the mode's picture, grown or shrunk about its
// centre so that it stays on the desktop.
void PcWindow::fitWindow(int width, int height) {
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

void PcWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      for (const Key key : translateTextInput(event.text.text)) {
        keys_.push_back(key);
      }
      return;
    case SDL_KEYDOWN: {
      const WindowKeyDown down = translateKeyDown(event.key.keysym);
      if (down.action == WindowKeyDown::Action::key) {
        keys_.push_back(down.key);
      } else if (down.action == WindowKeyDown::Action::breakKey) {
        breakKey_ = true;
      }
      return;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (screen_.inGraphicsMode()) {
            keys_.push_back(enterKey);
          } else {
            breakKey_ = true;
          }
          return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          show();
          return;
        default:
          return;
      }
    default:
      return;
  }
}

std::chrono::milliseconds PcWindow::sinceStart() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}
