/*
 * Turns the screen's change notices and a steady clock into painting decisions. A notice only sets
 * a flag; the next paintIfDue() repaints the whole picture for it, or else compares the blink
 * phase now with the one last painted.
 */
#include "platform/pc_screen/pc_screen_frames.h"

PcScreenFrames::PcScreenFrames(PcScreen& screen) : screen_(screen) {
  screen_.whenPictureChanges([this] { changed_ = true; });
}

// The callback captures this object, so it is taken out before the object goes.
PcScreenFrames::~PcScreenFrames() { screen_.whenPictureChanges({}); }

PcScreenFrames::Painted PcScreenFrames::paintIfDue() {
  if (changed_) {
    paint();
    return Painted::screenChanged;
  }
  const BlinkPhase phase = phaseNow();
  if (phase == paintedPhase_) {
    return Painted::nothing;
  }
  paintedArea_ = screen_.paintBlinkChange(picture_, paintedPhase_, phase);
  // Recorded even when the blink changed no area, so the same phase is not tried again on the next
  // call.
  paintedPhase_ = phase;
  return paintedArea_.empty() ? Painted::nothing : Painted::blinkOnly;
}

void PcScreenFrames::paint() {
  paintedPhase_ = phaseNow();
  screen_.paint(picture_, paintedPhase_);
  paintedArea_ = {0, 0, picture_.width, picture_.height};
  changed_ = false;
}

std::optional<std::chrono::milliseconds> PcScreenFrames::untilBlinkChanges() const {
  if (screen_.inGraphicsMode()) {
    return std::nullopt;
  }
  const std::chrono::milliseconds now = sinceStart();
  return nextBlinkChange(now) - now;
}

std::chrono::milliseconds PcScreenFrames::sinceStart() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

// Graphics mode does not blink: its picture is the steady one.
BlinkPhase PcScreenFrames::phaseNow() const { return screen_.inGraphicsMode() ? steadyPhase : blinkPhaseAt(sinceStart()); }
