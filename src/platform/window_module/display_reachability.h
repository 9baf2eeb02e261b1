// Whether a desktop's display server can be reached, found without loading
// any library: the display the environment names must have a socket that a
// server listens on. Used before the window module (and the libraries behind
// it) is loaded, and by the window to choose SDL's video driver.
//
//   X11      DISPLAY ":N", ":N.S" or "unix:N": the abstract socket
//            "@/tmp/.X11-unix/XN" or the file /tmp/.X11-unix/XN.
//            "host:N" is a TCP display: counted as reachable without a try,
//            since naming the host would mean resolving it.
//   Wayland  WAYLAND_DISPLAY: a socket name in XDG_RUNTIME_DIR, or an
//            absolute path.
#pragma once

#include <string>

struct DisplayEnvironment {
  std::string x11Display;        // DISPLAY
  std::string waylandDisplay;    // WAYLAND_DISPLAY
  std::string runtimeDirectory;  // XDG_RUNTIME_DIR
  std::string x11SocketDirectory = "/tmp/.X11-unix";

  // The variables of this process; unset ones are empty.
  static DisplayEnvironment ofThisProcess();
};

struct ReachableDisplays {
  bool x11 = false;
  bool wayland = false;

  bool any() const { return x11 || wayland; }
};

ReachableDisplays reachableDisplays(const DisplayEnvironment& environment);
