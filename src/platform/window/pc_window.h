// The whole PC in one desktop window (desktop_window.h, at a fixed scale):
// the PC screen's picture (the 640x400 text mode, then the 640x480 graphics
// mode) and the keyboard of the run read from the window's key events.
//
// The window is as large as the picture of the mode shown; it changes its
// height when the mode changes, at the same scale. The picture is shown
// before each wait for a key (only the part that changed since the last
// showing is sent), on expose and resize events, and in text mode whenever
// the blink phase of the cursor or of blinking characters changes. The wait
// sleeps in SDL until a window event, the next blink change in text mode,
// or a stop signal: a thread of its own (BackgroundKeyReader, reading no
// keys) takes the signals the program's handlers flag (platform/terminal's
// SignalHandlers, installed by the caller, whose flags `stops` reads) and
// wakes the wait, which SDL would otherwise retry.
//
// Closing the window at the results screen is Enter, as for the results
// window; in text mode it is the break key, the old PC's way to cut a run
// short. Ctrl-C and Ctrl-Break in the window are the break key. A window
// destroyed from outside, or its display server gone, ends the wait with
// KeyKind::displayLost (sdl_video.h).
//
//   PcScreen screen;
//   ProcessSignalStops stops;
//   PcWindow window(screen, stops);
//   if (!window.open()) ... window.problem()   // no desktop to show it on
//   VideoAdapter video(screen, screen);
//   Pc pc{video, window};
#pragma once

#include <optional>
#include <string>

#include "platform/indexed_picture.h"
#include "platform/keyboard.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/pc_screen/pc_screen_frames.h"
#include "platform/process/stop_signals.h"
#include "platform/window/background_key_reader.h"
#include "platform/window/desktop_window.h"
#include "platform/window/sdl_video.h"
#include "platform/window/window_input.h"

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
  // Why open() failed, in words for the user.
  const std::string& problem() const { return window_.problem().empty() ? video_.problem() : window_.problem(); }
  // Where the PC is shown, for MESH3_DEBUG ("the window on X11 :0, scale 2").
  std::string shownOn() const { return window_.shownOn(); }
  int scale() const { return window_.scale(); }

  Key readKey() override;
  StopRequest pendingStop() override;
  int terminationExitCode() override;
  void discardPending() override;

 private:
  // The stop signals' flags as a keyboard that types nothing, for the
  // thread that waits for the signals.
  class StopSignals final : public Keyboard {
   public:
    explicit StopSignals(SignalStops& stops) : stops_(stops) {}
    Key readKey() override { return {KeyKind::endOfInput, 0}; }
    StopRequest pendingStop() override { return stops_.pendingStop(); }
    int terminationExitCode() override { return stops_.terminationExitCode(); }
    void discardPending() override { stops_.clearBreak(); }

   private:
    SignalStops& stops_;
  };

  void showIfDue();
  void show(const PictureArea& changed);

  PcScreen& screen_;
  SdlVideo video_;
  DesktopWindow window_{video_, DesktopWindow::Sizing::fixedScale};
  PcScreenFrames frames_;
  IndexedPicture shown_;  // the picture the window shows
  WindowInput input_;
  StopSignals stops_;
  std::optional<BackgroundKeyReader> signalWatch_;  // from open() on
};
