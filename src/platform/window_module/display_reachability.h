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
//
// The check connects, and keeps its X11 connection open for as long as it
// lives, without a word on it: an X server resets (or, told to, ends) when
// its last client goes, and a lone server (a program started alone under a
// virtual X server) would count the check's connection closing as that,
// just as the window connects. So the check is kept until the window's own
// connection is up.
//
//   DisplayCheck check(DisplayEnvironment::ofThisProcess());
//   if (!check.reachable().any()) say(check.unreachableReason());
//   ... start the window, then let the check go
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

class DisplayCheck {
 public:
  explicit DisplayCheck(const DisplayEnvironment& environment);
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;
  // Closes the check's connection.
  ~DisplayCheck();

  const ReachableDisplays& reachable() const { return reachable_; }
  // Closes the check's connection now (the window's own is up, or will not
  // be); what the check found stays.
  void closeConnection();
  // For the user, when none is reachable: "no X11/Wayland display" where
  // the environment names none, else which could not be reached ("the X11
  // display :99 could not be reached").
  std::string unreachableReason() const;
  // The X11 server took the check's connection and has closed it since,
  // without a word: a server that hangs up on every client.
  bool x11HungUp() const;

 private:
  DisplayEnvironment environment_;
  ReachableDisplays reachable_;
  int x11Connection_ = -1;  // the X11 check's, kept open
};
