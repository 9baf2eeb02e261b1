#include "platform/window/window_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <csetjmp>
#include <string_view>

#include "platform/window/asynchronous_signals.h"
#include "platform/window/enlarged_picture.h"
#include "platform/window_module/display_reachability.h"

namespace {

// A window on a desktop is what this display is; SDL's other video drivers
// (a bare graphics card, off-screen buffers) would take over the console or
// show nothing.
bool isWindowSystem(const char* driver) {
  if (driver == nullptr) {
    return false;
  }
  const std::string_view name(driver);
  return name == "x11" || name == "wayland";
}

// Xlib ends the process when its connection breaks, unless an exit handler
// takes over; with the handlers below it only marks the display lost, so the
// run can end through its normal stop (and the terminal gets its settings
// back). Xlib's I/O error handler is process-wide: it stays quiet here, since
// the run's stop explains what happened.
int quietIoError(Display*) { return 0; }

}  // namespace

int wholeScaleFactor(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / screenWidth, areaHeight / screenHeight));
}

WindowDisplay::~WindowDisplay() {
  closeWindow();
  stopVideo();
}

bool WindowDisplay::available() {
  if (lost_) {
    return false;
  }
  if (isOpen()) {
    return true;
  }
  if (!startVideo()) {
    return false;
  }
  const int displays = SDL_GetNumVideoDisplays();
  for (int display = 0; display < displays; ++display) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w >= screenWidth && mode.h >= screenHeight) {
      return true;
    }
  }
  stopVideo();
  return false;
}

bool WindowDisplay::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  closeWindow();
  if (lost_ || !startVideo()) {
    return false;
  }
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0) {
    area = {0, 0, screenWidth, screenHeight};
  }
  scale_ = wholeScaleFactor(area.w, area.h);
  {
    // Threads a renderer starts inherit this thread's signal mask.
    const AsynchronousSignalsBlocked blocked;
    window_ = SDL_CreateWindow("mesh3", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth * scale_,
                               screenHeight * scale_, SDL_WINDOW_RESIZABLE);
  }
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    closeWindow();
    stopVideo();
    return false;
  }
  watchConnection();
  palette_ = palette;
  screen_ = &screen;
  SDL_StartTextInput();
  present();
  return true;
}

void WindowDisplay::leave() {
  closeWindow();
  stopVideo();
}

std::uint32_t WindowDisplay::windowId() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

void WindowDisplay::presentIfChanged() {
  if (changed_) {
    present();
  }
}

void WindowDisplay::present() {
  if (!isOpen() || lost_) {
    return;
  }
  // The surface is made anew when the window's size changes.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  if (surface->format->BytesPerPixel == sizeof(std::uint32_t)) {
    paintInto(*surface);
  } else {
    // A display of fewer colours: painted in 32 bits, then converted.
    SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (painted == nullptr) {
      return;
    }
    paintInto(*painted);
    SDL_BlitSurface(painted, nullptr, surface, nullptr);
    SDL_FreeSurface(painted);
  }
  SDL_UpdateWindowSurface(window_);
  changed_ = false;
}

void WindowDisplay::paintInto(SDL_Surface& surface) const {
  std::array<std::uint32_t, 16> colours{};
  std::transform(palette_.begin(), palette_.end(), colours.begin(), [&surface](PaletteColour colour) {
    return SDL_MapRGB(surface.format, colour.red, colour.green, colour.blue);
  });
  const bool locked = SDL_MUSTLOCK(&surface);
  if (locked && SDL_LockSurface(&surface) != 0) {
    return;
  }
  paintEnlarged(*screen_, colours, SDL_MapRGB(surface.format, 0, 0, 0),
                {static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h,
                 surface.pitch / static_cast<int>(sizeof(std::uint32_t))});
  if (locked) {
    SDL_UnlockSurface(&surface);
  }
}

void WindowDisplay::wakeWaiter() {
  const std::lock_guard lock(wakeMutex_);
  if (!videoRunning_ || lost_) {
    return;
  }
  SDL_Event wake{};
  wake.type = wakeEventType_;
  SDL_PushEvent(&wake);
}

bool WindowDisplay::startVideo() {
  if (videoRunning_) {
    return true;
  }
  // No display server to be reached: not even a try, since the video
  // drivers' probing would print its complaints onto the terminal. With only
  // one of the two reachable, that one it is, for the same reason.
  const ReachableDisplays reachable = reachableDisplays(DisplayEnvironment::ofThisProcess());
  if (!reachable.any()) {
    return false;
  }
  if (!reachable.wayland) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  } else if (!reachable.x11) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  }
  // The window's surface stays in memory of SDL's own, shown by the window
  // system's image transfer, not through a graphics context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The terminal's own handlers see the break key and termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Closing the window is a key for the program, not the end of the process.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const AsynchronousSignalsBlocked blocked;
  const std::lock_guard lock(wakeMutex_);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return false;
  }
  const std::uint32_t wakeType = SDL_RegisterEvents(1);
  if (!isWindowSystem(SDL_GetCurrentVideoDriver()) || wakeType == static_cast<std::uint32_t>(-1)) {
    SDL_Quit();
    return false;
  }
  wakeEventType_ = wakeType;
  videoRunning_ = true;
  return true;
}

// Once the display is lost, nothing is undone: the wait left by the jump may
// have abandoned Xlib's own lock held, so this thread takes no lock again
// that a thread inside SDL could hold.
void WindowDisplay::stopVideo() {
  if (lost_) {
    return;
  }
  const std::lock_guard lock(wakeMutex_);
  if (!videoRunning_) {
    return;
  }
  SDL_Quit();
  videoRunning_ = false;
  wakeEventType_ = 0;
}

void WindowDisplay::closeWindow() {
  if (lost_) {
    window_ = nullptr;
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  screen_ = nullptr;
  changed_ = false;
}

void WindowDisplay::watchConnection() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  XSetIOErrorHandler(quietIoError);
  XSetIOErrorExitHandler(
      info.info.x11.display, [](Display*, void* self) { static_cast<WindowDisplay*>(self)->connectionLost(); },
      this);
}

// Called by Xlib on the thread that found the connection broken. Inside
// waitForEvent SDL would go on polling the dead connection for ever, and
// waking it would write to SDL's second connection, whose breaking Xlib
// answers by ending the process; so the wait is left by a jump back into
// waitForEvent instead. SDL is never called again after that (see
// displayLost), so the frames skipped hold nothing that needs undoing.
// Elsewhere (a present on the way) the broken calls return by themselves.
void WindowDisplay::connectionLost() {
  lost_ = true;
  if (waiting_ && waitingThread_ == std::this_thread::get_id()) {
    siglongjmp(lossJump_, 1);
  }
}

bool WindowDisplay::waitForEvent(SDL_Event& event) {
  if (lost_) {
    return false;
  }
  waitingThread_ = std::this_thread::get_id();
  if (sigsetjmp(lossJump_, 0) != 0) {
    waiting_ = false;
    return false;
  }
  waiting_ = true;
  const int got = SDL_WaitEvent(&event);
  waiting_ = false;
  return got != 0 && !lost_;
}
