#include "platform/window/sdl_video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/process/asynchronous_signals.h"
#include "platform/process/exit_codes.h"
#include "platform/process/rescue.h"
#include "platform/window/broken_pipe_swallowed.h"
#include "platform/window/wayland_seat.h"
#include "platform/window_module/display_reachability.h"

namespace {

// A window on a desktop is what this video is for; SDL's other video
// drivers (a bare graphics card, off-screen buffers) would take over the
// console or show nothing.
bool isWindowSystem(const char* driver) {
  if (driver == nullptr) {
    return false;
  }
  const std::string_view name(driver);
  return name == "x11" || name == "wayland";
}

// Xlib's error handlers and SDL's event filter are process-wide and carry
// no data of their own; they reach the video that runs through this.
std::atomic<SdlVideo*> watchedVideo = nullptr;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIoErrorHandler = nullptr;

// A request failed: another client destroyed the window, say. Xlib's default
// would print the error and end the process, leaving the terminal raw.
int onXError(Display*, XErrorEvent*) {
  if (SdlVideo* video = watchedVideo.load()) {
    video->windowFailed();
  }
  return 0;
}

// The connection broke; Xlib ends the process once this returns, so it never
// does (see SdlVideo::connectionLost).
int onXIoError(Display*) {
  if (SdlVideo* video = watchedVideo.load()) {
    video->connectionLost();
  }
  endRunForLostDisplay();
}

// The window system's own events are let through only to see the window
// destroyed by another client (X11's DestroyNotify, which SDL passes over);
// dropped otherwise, so they do not wake the wait.
std::atomic<unsigned long> destroyWatchedWindow = 0;

int onEvent(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) {
    return 1;
  }
  const SDL_SysWMmsg* message = event->syswm.msg;
  const bool watchedWindowDestroyed = message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
                                      message->msg.x11.event.type == DestroyNotify &&
                                      message->msg.x11.event.xdestroywindow.window == destroyWatchedWindow.load();
  if (!watchedWindowDestroyed) {
    return 0;
  }
  if (SdlVideo* video = watchedVideo.load()) {
    video->windowFailed();
  }
  return 1;
}

// Libraries report a display they cannot reach on standard error (libwayland:
// "XDG_RUNTIME_DIR is invalid...", Xlib: "Authorization required..."); where
// that is a terminal, it is the one the dialogue runs on, in raw mode, so
// while SDL starts its video their text goes nowhere. The run's own messages
// come once the terminal is restored.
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

bool waylandSeatFound(const DisplayEnvironment& environment) {
  const BrokenPipeSwallowed quiet;
  const LibraryMessagesKeptOffTheTerminal messagesOff;
  return waylandDisplayHasSeat(environment);
}

void setHints(bool x11) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  // On X11 the window's surface stays in memory of SDL's own, shown by the
  // window system's image transfer, not through a graphics context (which
  // on a desktop without a graphics card means a software GL pipeline, its
  // threads and about 90 MB, for one still picture). SDL's Wayland video
  // has no such surface: there the surface is a texture of a renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
  // The program's own handlers see the break key and termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Closing the window is a key for the program, not the end of the process.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

}  // namespace

void endRunForLostDisplay() { rescueTerminalAndExit(displayLostExitCode, displayLostReason); }

SdlVideo::~SdlVideo() {
  stop();
  SdlVideo* self = this;
  watchedVideo.compare_exchange_strong(self, nullptr);
}

bool SdlVideo::start() {
  if (running_) {
    return true;
  }
  if (lost_) {
    return false;
  }
  problem_.clear();
  // No display server to be reached: not even a try, since the video
  // drivers' probing would print its complaints onto the terminal. The
  // check's connection stays open until SDL's own is up.
  const DisplayEnvironment environment = DisplayEnvironment::ofThisProcess();
  const DisplayCheck check(environment);
  if (!check.reachable().any()) {
    problem_ = check.unreachableReason();
    return false;
  }
  const bool x11 = check.reachable().x11;
  if (!x11 && !waylandSeatFound(environment)) {
    problem_ = "the Wayland display " + environment.waylandDisplay + " has no seat (no keyboard, no pointer)";
    return false;
  }
  if (startSdl(x11)) {
    shownOn_ = x11 ? "X11 " + environment.x11Display : "Wayland " + environment.waylandDisplay;
    return true;
  }
  const std::string display =
      x11 ? "the X11 display " + environment.x11Display : "the Wayland display " + environment.waylandDisplay;
  problem_ = display + (x11 && check.x11HungUp() ? " hung up on the connection" : " could not be opened");
  return false;
}

bool SdlVideo::startSdl(bool x11) {
  setHints(x11);
  // Threads SDL starts inherit the block, so the signals reach the thread
  // that reads the terminal.
  const AsynchronousSignalsBlocked blocked;
  const BrokenPipeSwallowed quiet;
  const std::lock_guard lock(wakeMutex_);
  // From the first moment a display is opened, an X error or a broken
  // connection ends the run as a lost display, never through Xlib's exit.
  watchedVideo.store(this);
  previousErrorHandler = XSetErrorHandler(onXError);
  previousIoErrorHandler = XSetIOErrorHandler(onXIoError);
  int started = 0;
  {
    const LibraryMessagesKeptOffTheTerminal messagesOff;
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
  SDL_SetEventFilter(onEvent, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  wakeEventType_ = wakeType;
  running_ = true;
  return true;
}

// Once the display is lost, nothing is undone: the wait left by the jump may
// have abandoned Xlib's own lock held, so this thread takes no lock again
// that a thread inside SDL could hold.
void SdlVideo::stop() {
  if (lost_) {
    return;
  }
  const std::lock_guard lock(wakeMutex_);
  if (!running_) {
    return;
  }
  const BrokenPipeSwallowed quiet;
  SDL_SetEventFilter(nullptr, nullptr);
  SDL_Quit();
  unwatchConnection();
  running_ = false;
  wakeEventType_ = 0;
}

void SdlVideo::unwatchConnection() {
  XSetErrorHandler(previousErrorHandler);
  XSetIOErrorHandler(previousIoErrorHandler);
  destroyWatchedWindow.store(0);
  watchedVideo.store(nullptr);
}

void SdlVideo::watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    destroyWatchedWindow.store(info.info.x11.window);
  }
}

void SdlVideo::unwatch() { destroyWatchedWindow.store(0); }

void SdlVideo::wake() {
  const std::lock_guard lock(wakeMutex_);
  if (!running_ || lost_) {
    return;
  }
  const BrokenPipeSwallowed quiet;
  SDL_Event wakeUp{};
  wakeUp.type = wakeEventType_;
  SDL_PushEvent(&wakeUp);
}

bool SdlVideo::isWakeUp(const SDL_Event& event) const { return wakeEventType_ != 0 && event.type == wakeEventType_; }

// Called by Xlib on the thread that found the connection broken. Inside
// waitForEvent SDL would go on polling the dead connection for ever, so the
// wait is left by a jump back into waitForEvent, and the run ends through its
// normal stop. SDL is never called again after that (see lost()), so the
// frames skipped hold nothing that needs undoing. Anywhere else (SDL opening
// the display on the module's loading thread, a present, a wake-up written
// to SDL's second connection) there is no way back that leaves SDL sound, so
// the run ends here, as a lost display, with the terminal rescued.
void SdlVideo::connectionLost() {
  lost_ = true;
  if (waiting_ && waitingThread_ == std::this_thread::get_id()) {
    siglongjmp(lossJump_, 1);
  }
  endRunForLostDisplay();
}

// The window cannot be trusted any more; SDL is left alone from here on, as
// for a lost connection, and a wait under way is ended by a wake-up event
// (the event queue is SDL's own, not the display's).
void SdlVideo::windowFailed() {
  lost_ = true;
  if (wakeEventType_ != 0) {
    SDL_Event wakeUp{};
    wakeUp.type = wakeEventType_;
    SDL_PushEvent(&wakeUp);
  }
}

SdlVideo::Waited SdlVideo::waitForEvent(SDL_Event& event, std::optional<std::chrono::milliseconds> timeout) {
  if (lost_) {
    return Waited::lost;
  }
  const BrokenPipeSwallowed quiet;
  waitingThread_ = std::this_thread::get_id();
  if (sigsetjmp(lossJump_, 0) != 0) {
    waiting_ = false;
    return Waited::lost;
  }
  waiting_ = true;
  const int got = timeout ? SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long>(1, timeout->count())))
                          : SDL_WaitEvent(&event);
  waiting_ = false;
  if (lost_ || (got == 0 && !timeout)) {
    return Waited::lost;
  }
  return got != 0 ? Waited::event : Waited::timedOut;
}
