// The graphics screen in a desktop window: the 640x480 framebuffer of palette
// indices, shown in a window titled "mesh3", enlarged by the largest whole
// factor for which the window and its decorations fit the desktop's usable
// area, nearest neighbour, so every pixel of the old screen stays a sharp
// square of equal size.
//
// The picture is painted straight into the window's surface in software (SDL's
// framebuffer acceleration off): no graphics context is made, which on a
// desktop without a graphics card would mean a software GL pipeline, its
// threads and about 90 MB, for one still picture.
//
// SDL's video is started only when asked for (available or enter) and shut
// down again on leave and on destruction. The SDL calls come from one thread
// at a time: the window module's loader may start the video ahead, on its
// own thread, before the program uses the display (window_module.h); from
// then on they come from the thread that uses it, except wakeWaiter(), which
// any thread may call.
// WindowKeyboard does the waiting: it presents the picture before each wait
// for a key and on expose and resize events.
//
//   WindowDisplay window;
//   WindowKeyboard keyboard(window, terminalKeyboard);
//   VideoAdapter video(textScreen, window);
#pragma once

#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/graphics_display.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

// Ends the process at once as a lost display (exit code, message, the
// terminal rescued), for the moments when the run cannot unwind.
[[noreturn]] void endRunForLostDisplay();

// The largest whole factor by which 640x480 fits into the given area; at
// least 1.
int wholeScaleFactor(int areaWidth, int areaHeight);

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

  bool isOpen() const { return window_ != nullptr; }
  // SDL's id of the open window, to tell its events from others.
  std::uint32_t windowId() const;
  int scale() const { return scale_; }

  // Shows the framebuffer if it changed since it was last shown.
  void presentIfChanged();
  // Shows it in any case (the window was uncovered or resized).
  void present();

  // Waits for the next window event; false once the connection to the
  // display server has broken.
  bool waitForEvent(SDL_Event& event);
  // Thread-safe: ends the current wait for an event with a wake-up event.
  void wakeWaiter();
  // The connection to the display server broke. From then on SDL is left
  // alone: closing it would touch its second connection, whose breaking
  // Xlib answers by ending the process. The window and SDL's state are
  // abandoned, the display is no longer available, and the wait that sees
  // this ends the run.
  bool displayLost() const { return lost_; }
  // The event type of wakeWaiter's events (0 while video is not running).
  std::uint32_t wakeEventType() const { return wakeEventType_; }

  // For the X error handlers: the connection broke (never returns), or a
  // request failed.
  [[noreturn]] void connectionLost();
  void windowFailed();

 private:
  bool startVideo();
  void stopVideo();
  void closeWindow();
  void unwatchConnection();
  void fitWithItsDecorations();
  void paintInto(SDL_Surface& surface) const;

  bool videoRunning_ = false;
  std::mutex wakeMutex_;  // held while video starts and stops, and by wakeWaiter
  std::uint32_t wakeEventType_ = 0;
  std::atomic<bool> lost_ = false;
  // Where a broken connection found during waitForEvent jumps back to.
  sigjmp_buf lossJump_;
  volatile bool waiting_ = false;
  std::thread::id waitingThread_;

  SDL_Window* window_ = nullptr;
  int scale_ = 1;
  int usableWidth_ = 0;  // the desktop's usable area when the window opened
  int usableHeight_ = 0;
  const Framebuffer* screen_ = nullptr;
  std::array<PaletteColour, 16> palette_{};
  bool changed_ = false;
};
