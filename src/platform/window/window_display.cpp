#include "platform/window/window_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <string_view>

#include "platform/display_lost.h"
#include "platform/terminal/fatal_signals.h"
#include "platform/terminal/terminal_rescue.h"
#include "platform/window/asynchronous_signals.h"

namespace {

constexpr std::uint32_t opaque = 0xFF000000U;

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

std::uint32_t texturePixel(PaletteColour colour) {
  return opaque | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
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

// The graphics driver talks to the display server through the window's
// connection; should it crash once that has broken, the crash is the lost
// display's (see fatal_signals.h).
void watchDisplayConnectionOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    watchDisplayConnection(ConnectionNumber(info.info.x11.display));
  }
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

bool environmentNames(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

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
    if (window_ != nullptr) {
      watchDisplayConnectionOf(window_);
      renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ != nullptr) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenWidth,
                                   screenHeight);
    }
  }
  if (texture_ == nullptr || SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest) != 0 ||
      SDL_RenderSetLogicalSize(renderer_, screenWidth, screenHeight) != 0 ||
      SDL_RenderSetIntegerScale(renderer_, SDL_TRUE) != 0) {
    closeWindow();
    stopVideo();
    return false;
  }
  std::transform(palette.begin(), palette.end(), colours_.begin(), texturePixel);
  pixels_.assign(screen.pixels.size(), opaque);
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
  std::transform(screen_->pixels.begin(), screen_->pixels.end(), pixels_.begin(),
                 [this](std::uint8_t index) { return colours_[index & 0x0F]; });
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), screenWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  changed_ = false;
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
  // No display server named at all: not even a try, since the video
  // drivers' probing would print its complaints onto the terminal. With only
  // an X display named, X it is, for the same reason.
  const bool wayland = environmentNames("WAYLAND_DISPLAY");
  if (!wayland && !environmentNames("DISPLAY")) {
    return false;
  }
  if (!wayland) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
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
  watchDisplayConnection(-1);
  if (lost_) {
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  texture_ = nullptr;
  renderer_ = nullptr;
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
// opening the display, a present, a wake-up written to SDL's second
// connection) there is no way back that leaves SDL and the graphics driver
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
