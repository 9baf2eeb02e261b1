// The PC screen on the web page's canvas. The picture is painted and handed
// to the page only when it has changed, or in text mode when the blink of
// the cursor and of blinking characters moves on, and only right before the
// program waits for a key, so a statement's output appears as one frame.
#pragma once

#include <chrono>
#include <optional>

#include "platform/pc_screen/pc_screen.h"
#include "platform/pc_screen/pc_screen_frames.h"

class PageDisplay {
 public:
  explicit PageDisplay(PcScreen& screen);
  PageDisplay(const PageDisplay&) = delete;
  PageDisplay& operator=(const PageDisplay&) = delete;

  // Shows the picture on the page if it is not there yet. Returns the time
  // until the blink changes the picture next (text mode), or nothing when
  // the picture stays as it is until the program changes it.
  std::optional<std::chrono::milliseconds> show();

 private:
  PcScreen& screen_;
  PcScreenFrames frames_;
};
