// What a host of the PC screen (the whole-PC window, the web page's canvas)
// shows, and when: the screen's picture is painted again only when the
// screen has changed since it was last painted, or, in text mode, when the
// blink of the cursor and of blinking characters has moved on, and then
// only where the blink changes it (the cursor's cell, mostly). Between
// frames the host may sleep until the blink moves on next, or, in graphics
// mode, until the program changes the screen.
//
// The frames belong to the thread that runs the program: the screen's
// changes are heard there, and the host paints there, before it waits.
//
//   PcScreenFrames frames(screen);
//   if (frames.paintIfDue() != PcScreenFrames::Painted::nothing) show(frames.picture());
//   waitForEvents(frames.untilBlinkChanges());   // nothing: until an event
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/indexed_picture.h"
#include "platform/pc_screen/blink_phase.h"
#include "platform/pc_screen/pc_screen.h"

class PcScreenFrames {
 public:
  enum class Painted : std::uint8_t {
    nothing,        // the picture painted last is still right
    blinkOnly,      // the screen is as it was; only the blink moved on
    screenChanged,  // the program changed the screen (or nothing was painted yet)
  };

  // Listens to the screen's changes for its lifetime; the screen must
  // outlive it.
  explicit PcScreenFrames(PcScreen& screen);
  PcScreenFrames(const PcScreenFrames&) = delete;
  PcScreenFrames& operator=(const PcScreenFrames&) = delete;
  ~PcScreenFrames();

  Painted paintIfDue();
  // Paints in any case, for a host that lost what it showed.
  void paint();

  const IndexedPicture& picture() const { return picture_; }
  // The part of the picture the last paint changed: all of it, or what a
  // blink alone changed.
  PictureArea paintedArea() const { return paintedArea_; }
  // The blink phase of the picture painted last.
  BlinkPhase paintedPhase() const { return paintedPhase_; }
  // How long the picture painted last stays right unless the program
  // changes the screen: until the blink moves on in text mode, for good
  // (nothing) in graphics mode.
  std::optional<std::chrono::milliseconds> untilBlinkChanges() const;

 private:
  std::chrono::milliseconds sinceStart() const;
  BlinkPhase phaseNow() const;

  PcScreen& screen_;
  IndexedPicture picture_;
  bool changed_ = true;  // since the last paint; nothing painted yet
  BlinkPhase paintedPhase_;
  PictureArea paintedArea_{0, 0, 0, 0};
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
