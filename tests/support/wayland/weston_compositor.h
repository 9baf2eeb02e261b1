// A Wayland compositor of a test's own (weston), with a runtime directory of
// its own, where weston is installed (WestonCompositor::installed()):
//
//   headless  no outputs to look at and no seat (no keyboard, no pointer),
//             as on a machine without a desktop session
//   onX11     in a window of an X server (a virtual one), whose keyboard and
//             pointer are its seat: a Wayland desktop to open windows on
//
// Programs started by the test are told WAYLAND_DISPLAY and XDG_RUNTIME_DIR
// (environment()) and no DISPLAY.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

class WestonCompositor {
 public:
  enum class Backend { headless, onX11 };

  static bool installed();

  // `x11Display`: the X server that onX11 opens its window on. Throws if
  // the compositor does not come up.
  explicit WestonCompositor(Backend backend, const std::string& x11Display = "");
  WestonCompositor(const WestonCompositor&) = delete;
  WestonCompositor& operator=(const WestonCompositor&) = delete;
  ~WestonCompositor();

  // WAYLAND_DISPLAY, the socket's name in the runtime directory.
  const std::string& socketName() const { return socketName_; }
  // "WAYLAND_DISPLAY=...", "XDG_RUNTIME_DIR=...".
  std::vector<std::string> environment() const;

 private:
  ScratchDirectory runtimeDirectory_;
  std::string socketName_;
  pid_t pid_ = -1;
};
