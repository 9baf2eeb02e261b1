// SDL's video on the desktop's window system, for one window at a time: the
// one place that starts and stops it, waits for its events and watches its
// connection to the display server.
//
// Started only on a display server that can be reached (X11 or Wayland,
// whichever is there; X11 where both are), with SDL's hints set for a
// program that paints one picture in software, keeps its own signal
// handlers and treats a window's closing as a key. A Wayland compositor
// without a seat (no keyboard, no pointer: a headless one) is not started
// on: SDL's Wayland video crashes there.
//
// From the first moment a display is opened, the run ends as a lost display
// (exit code 253 and its message, the terminal given back) when the
// connection breaks, when the server reports an error about the window, or
// when another client destroys the window: a wait under way returns `lost`
// and the caller's run stops normally; where nothing can unwind (SDL opening
// the display, a write deep inside it) the process ends at once through the
// program's rescue. Once lost, SDL is left alone for good: closing it would
// touch its second connection, whose breaking Xlib answers by ending the
// process. Writes to the display's socket never raise SIGPIPE for the
// process (broken_pipe_swallowed.h).
//
// The SDL calls come from one thread at a time: start() may run on the
// window module's loading thread, before the program's own thread takes
// over; wake() may be called from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct SDL_Window;
union SDL_Event;

// Ends the process at once as a lost display (exit code, message, the
// terminal rescued), for the moments when the run cannot unwind.
[[noreturn]] void endRunForLostDisplay();

class SdlVideo {
 public:
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo();

  // Starts the video unless it runs; true once it runs on a window system.
  // On false, problem() says why.
  bool start();
  void stop();
  bool running() const { return running_; }
  // Why the video cannot be had, in words for the user ("the X11 display
  // :0 hung up on the connection"); empty while nothing failed.
  const std::string& problem() const { return problem_; }
  // Where the video runs, for MESH3_DEBUG ("X11 :0", "Wayland wayland-0").
  const std::string& shownOn() const { return shownOn_; }

  // From now on another client destroying `window` counts as a lost display.
  void watch(SDL_Window* window);
  void unwatch();

  enum class Waited : std::uint8_t { event, timedOut, lost };
  // The next event, waiting at most `timeout` if one is given.
  Waited waitForEvent(SDL_Event& event, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // Thread-safe: ends a wait under way (or the next one) with a wake-up
  // event, which isWakeUp() tells from the window's own.
  void wake();
  bool isWakeUp(const SDL_Event& event) const;

  // The connection broke, the window failed or was destroyed: the display is
  // gone for the rest of the run.
  bool lost() const { return lost_; }

  // For the X error handlers and the event filter: the connection broke
  // (never returns), or the window cannot be trusted any more.
  [[noreturn]] void connectionLost();
  void windowFailed();

 private:
  bool startSdl(bool x11);
  void unwatchConnection();

  bool running_ = false;
  std::string problem_;
  std::string shownOn_;
  std::mutex wakeMutex_;  // held while video starts and stops, and by wake()
  std::uint32_t wakeEventType_ = 0;
  std::atomic<bool> lost_ = false;
  // Where a broken connection found during waitForEvent jumps back to.
  sigjmp_buf lossJump_;
  volatile bool waiting_ = false;
  std::thread::id waitingThread_;
};
