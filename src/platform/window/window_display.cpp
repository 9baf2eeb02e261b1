#include "platform/window/window_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <string_view>

#include "platform/process/exit_codes.h"
#include "platform/process/rescue.h"
#include "platform/process/asynchronous_signals.h"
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

// Xlib's error handlers are process-wide and carry no data of their own;
// they reach the window display whose video is running through this.
std::atomic<WindowDisplay*> watchedDisplay = nullptr;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIoErrorHandler = nullptr;

// A request failed: another client destroyed the window, say. Xlib's default
// would print the error and end the process, leaving the terminal raw.
int onXError(Display*, XErrorEvent*) {
  if (WindowDisplay* display = watchedDisplay.load()) {
    display->windowFailed();
  }
  return 0;
}

// The connection broke; Xlib ends the process once this returns, so it never
// does (see WindowDisplay::connectionLost).
int onXIoError(Display*) {
  if (WindowDisplay* display = watchedDisplay.load()) {
    display->connectionLost();
  }
  endRunForLostDisplay();
}

// Libraries report a display they cannot reach on standard error (libwayland:
// "XDG_RUNTIME_DIR is invalid..."); where that is a terminal, it is the one
// the dialogue runs on, in raw mode, so while SDL starts its video their text
// goes nowhere. The run's own messages come once the terminal is restored.
class LibraryMessagesKeptOffTheTerminal {
 public:
  LibraryMessagesKeptOffTheTerminal() {
    if (isatty(STDERR_FILENO) == 0) {
      return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0) {
      setRescueMessageDescriptor(saved_);
    }
    if (nowhere >= 0) {
      close(nowhere);
    }
  }
  LibraryMessagesKeptOffTheTerminal(const LibraryMessagesKeptOffTheTerminal&) = delete;
  LibraryMessagesKeptOffTheTerminal& operator=(const LibraryMessagesKeptOffTheTerminal&) = delete;
  ~LibraryMessagesKeptOffTheTerminal() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      setRescueMessageDescriptor(STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

}  // namespace

void endRunForLostDisplay() { rescueTerminalAndExit(displayLostExitCode, displayLostReason); }

int wholeScaleFactor(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / screenWidth, areaHeight / screenHeight));
}

WindowDisplay::~WindowDisplay() {
  closeWindow();
  stopVideo();
  watchedDisplay.store(nullptr);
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
  usableWidth_ = area.w;
  usableHeight_ = area.h;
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
  palette_ = palette;
  screen_ = &screen;
  SDL_StartTextInput();
  present();
  return true;
}

// The desktop's decorations (a title bar, borders) become known only once the
// window manager has framed the shown window, before it is first exposed;
// where the usable area less them has no room for the scale chosen, the
// window takes the largest one that fits. Looked at before each present,
// which follows every expose.
void WindowDisplay::fitWithItsDecorations() {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
    return;
  }
  const int scale = wholeScaleFactor(usableWidth_ - left - right, usableHeight_ - top - bottom);
  if (scale < scale_) {
    scale_ = scale;
    SDL_SetWindowSize(window_, screenWidth * scale_, screenHeight * scale_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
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
  fitWithItsDecorations();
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
  // From the first moment a display is opened, an X error or a broken
  // connection ends the run as a lost display, never through Xlib's exit.
  watchedDisplay.store(this);
  previousErrorHandler = XSetErrorHandler(onXError);
  previousIoErrorHandler = XSetIOErrorHandler(onXIoError);
  int started = 0;
  {
    const LibraryMessagesKeptOffTheTerminal quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    unwatchConnection();
    return false;
  }
  const std::uint32_t wakeType = SDL_RegisterEvents(1);
  if (!isWindowSystem(SDL_GetCurrentVideoDriver()) || wakeType == static_cast<std::uint32_t>(-1)) {
    SDL_Quit();
    unwatchConnection();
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
  unwatchConnection();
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

void WindowDisplay::unwatchConnection() {
  XSetErrorHandler(previousErrorHandler);
  XSetIOErrorHandler(previousIoErrorHandler);
  watchedDisplay.store(nullptr);
}

// Called by Xlib on the thread that found the connection broken. Inside
// waitForEvent SDL would go on polling the dead connection for ever, so the
// wait is left by a jump back into waitForEvent, and the run ends through its
// normal stop. SDL is never called again after that (see displayLost), so
// the frames skipped hold nothing that needs undoing. Anywhere else (SDL
// opening the display on the module's loading thread, a present, a wake-up
// written to SDL's second connection) there is no way back that leaves SDL
// sound, so the run ends here, as a lost display, with the terminal rescued.
void WindowDisplay::connectionLost() {
  lost_ = true;
  if (waiting_ && waitingThread_ == std::this_thread::get_id()) {
    siglongjmp(lossJump_, 1);
  }
  endRunForLostDisplay();
}

// The window cannot be trusted any more; SDL is left alone from here on, as
// for a lost connection, and a wait under way is ended by a wake-up event
// (the event queue is SDL's own, not the display's).
void WindowDisplay::windowFailed() {
  lost_ = true;
  if (wakeEventType_ != 0) {
    SDL_Event wake{};
    wake.type = wakeEventType_;
    SDL_PushEvent(&wake);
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
