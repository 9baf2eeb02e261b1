// The whole PC in one desktop window: the PC screen's picture (the 640x400
// text mode, then the 640x480 graphics mode) enlarged by the largest whole
// factor that fits the desktop, nearest neighbour, and the keyboard of the
// run read from the window's key events.
//
// The window is as large as the picture of the mode shown; it changes its
// height when the mode changes, at the same scale. The picture is shown
// before each wait for a key, on expose and resize events, and in text mode
// whenever the blink phase of the cursor or of blinking characters changes.
// SDL's wait does not end on a signal, so the wait wakes at each blink
// change (every 8 of the display's 70 frames a second) in either mode to
// look at the stop flags the signal handlers set (platform/terminal's
// SignalHandlers, installed by the caller, whose flags `stops` reads).
//
// Closing the window at the results screen is Enter, as for the results
// window; in text mode it is the break key, the old PC's way to cut a run
// short. Ctrl-C and Ctrl-Break in the window are the break key.
//
//   PcScreen screen;
//   ProcessSignalStops stops;
//   PcWindow window(screen, stops);
//   if (!window.open()) ...                    // no desktop to show it on
//   VideoAdapter video(screen, screen);
//   Pc pc{video, window};
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/indexed_picture.h"
#include "platform/keyboard.h"
#include "platform/pc_screen/blink_phase.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/process/stop_signals.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

class PcWindow final : public Keyboard {
 public:
  // Both must outlive the window.
  PcWindow(PcScreen& screen, SignalStops& stops);
  PcWindow(const PcWindow&) = delete;
  PcWindow& operator=(const PcWindow&) = delete;
  ~PcWindow() override;

  // Starts SDL's video on the desktop's window system and opens the window
  // with the picture; false (and nothing left open) if either fails.
  bool open();
  int scale() const { return scale_; }

  Key readKey() override;
  StopRequest pendingStop() override;
  int terminationExitCode() override;
  void discardPending() override;

 private:
  void showIfDue();
  void show();
  void fitWindow(int width, int height);
  void handle(const SDL_Event& event);
  std::chrono::milliseconds sinceStart() const;

  PcScreen& screen_;
  SignalStops& stops_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* enlarged_ = nullptr;  // the picture enlarged, before it is copied into the window
  bool videoStarted_ = false;
  int scale_ = 1;
  IndexedPicture picture_;
  bool changed_ = true;     // the screen changed since it was last shown
  BlinkPhase shownPhase_;   // the blink phase of the picture last shown
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::deque<Key> keys_;    // typed in the window, not yet read
  bool breakKey_ = false;   // the break key was typed, or the window closed in text mode
};
