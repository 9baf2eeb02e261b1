// The PC screen on the web page's canvas. The picture is painted and handed
// to the page only when it has changed, and only right before the program
// waits for a key, so a statement's output appears as one frame; in text
// mode the blink of the cursor repaints and hands over the cursor's cell
// alone. With the picture goes the text of the screen for screen readers:
// its rows, and what was written since the last picture.
#pragma once

#include <chrono>
#include <optional>

#include "platform/pc_screen/pc_screen.h"
#include "platform/pc_screen/pc_screen_frames.h"
#include "platform/web/screen_transcript.h"

class PageDisplay {
 public:
  // `transcript` stands in front of the screen's text side.
  PageDisplay(PcScreen& screen, ScreenTranscript& transcript);
  PageDisplay(const PageDisplay&) = delete;
  PageDisplay& operator=(const PageDisplay&) = delete;

  // Shows the picture on the page if it is not there yet. Returns the time
  // until the blink changes the picture next (text mode), or nothing when
  // the picture stays as it is until the program changes it.
  std::optional<std::chrono::milliseconds> show();

 private:
  PcScreen& screen_;
  ScreenTranscript& transcript_;
  PcScreenFrames frames_;
};
