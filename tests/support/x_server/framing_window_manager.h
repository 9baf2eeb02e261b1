// The barest window manager for a virtual X server, in a process of its own:
// it maps each window a client asks to map, first giving it a frame of a
// title bar's height (_NET_FRAME_EXTENTS), as a desktop's window manager
// does, so that the client knows its decorations once the window is shown.
#pragma once

#include <sys/types.h>

#include <string>

class FramingWindowManager {
 public:
  // Returns once it manages the screen; throws if it cannot.
  FramingWindowManager(const std::string& display, int titleBarHeight);
  FramingWindowManager(const FramingWindowManager&) = delete;
  FramingWindowManager& operator=(const FramingWindowManager&) = delete;
  ~FramingWindowManager();

 private:
  pid_t pid_ = -1;
};
