/*
 * Decides from environment values and socket files whether an X11 or Wayland server can be
 * reached, and checks the words given when none can. The fixture sets up listening and abandoned
 * sockets in a scratch directory, and each test passes display names that lead to them. The
 * directory is handed over in the environment structure, so the process's own variables and the
 * real displays play no part.
 */
#include "platform/window_module/display_reachability.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/process/unix_socket.h"
#include "support/scratch_directory.h"

namespace {

using e2e::UnixSocket;

// A scratch directory standing in for /tmp/.X11-unix and XDG_RUNTIME_DIR,
// holding display X1 with a server listening on its file, X2 only on its
// abstract socket, X3 left behind by a server that has gone, X4 a plain
// file; and the Wayland sockets "live" (listening) and "gone".
class DisplayReachability : public testing::Test {
 protected:
  // The initialisers call socket(), which reads directory_, so directory_ has to stay declared
  // ahead of the sockets: members are built in the order of their declaration.
  DisplayReachability()
      : x1_(socket("X1"), UnixSocket::Kind::listening),
        // Appended, not "@" + socket(...): GCC 12 at -O3 takes that for an
        // overlapping copy (a false -Wrestrict).
        x2_(std::string("@").append(socket("X2")), UnixSocket::Kind::listening),
        x3_(socket("X3"), UnixSocket::Kind::abandoned),
        live_(socket("live"), UnixSocket::Kind::listening),
        gone_(socket("gone"), UnixSocket::Kind::abandoned) {
    std::ofstream(socket("X4")) << "not a socket";
  }

  std::string socket(const std::string& name) const { return (directory_.path() / name).string(); }

  // Confirms first that the sockets were set up; otherwise an expected "not reachable" could come
  // from a broken fixture. The one scratch directory serves as both the X11 socket directory and
  // the runtime directory.
  ReachableDisplays reachable(const std::string& x11, const std::string& wayland, bool withRuntimeDirectory = true) {
    EXPECT_TRUE(x1_.ready() && x2_.ready() && x3_.ready() && live_.ready() && gone_.ready());
    DisplayEnvironment environment;
    environment.x11Display = x11;
    environment.waylandDisplay = wayland;
    environment.runtimeDirectory = withRuntimeDirectory ? directory_.path().string() : "";
    environment.x11SocketDirectory = directory_.path().string();
    return DisplayCheck(environment).reachable();
  }

  ScratchDirectory directory_;
  UnixSocket x1_, x2_, x3_, live_, gone_;
};

TEST_F(DisplayReachability, X11DisplayIsReachableWhenAServerListensOnItsSocket) {
  struct Case {
    const char* display;
    bool reachable;
  };
  // The screen number after the dot and the host "unix" make no difference to a local display.
  // Display :2 has no file and is found only through its abstract socket, while :3 has a file on
  // which nobody listens. Names without a colon or with anything but a number after it are
  // refused. The two with another host count as reachable although the fixture has no server for
  // them.
  for (const Case c : {Case{":1", true}, Case{":1.0", true}, Case{"unix:1", true}, Case{":2", true},
                       Case{":3", false}, Case{":4", false}, Case{":5", false}, Case{"", false},
                       Case{":", false}, Case{":one", false}, Case{":1x", false}, Case{"1", false},
                       Case{"remote.example:0", true}, Case{"localhost:10.0", true}}) {
    const ReachableDisplays found = reachable(c.display, "");
    EXPECT_EQ(found.x11, c.reachable) << "DISPLAY=" << c.display;
    EXPECT_FALSE(found.wayland);
    EXPECT_EQ(found.any(), c.reachable);
  }
}

TEST_F(DisplayReachability, WaylandDisplayIsReachableWhenAServerListensOnItsSocket) {
  EXPECT_TRUE(reachable("", "live").wayland);
  // The full path is used as it stands, whereas the bare name "live" in the next check has nothing
  // to be looked up in.
  EXPECT_TRUE(reachable("", socket("live"), false).wayland) << "an absolute path needs no runtime directory";
  EXPECT_FALSE(reachable("", "live", false).wayland) << "a name needs the runtime directory";
  EXPECT_FALSE(reachable("", "gone").wayland);
  EXPECT_FALSE(reachable("", socket("gone")).wayland);
  EXPECT_FALSE(reachable("", "missing").wayland);
  EXPECT_FALSE(reachable("", "").any());
}

TEST_F(DisplayReachability, BothKindsAreFoundSideBySide) {
  const ReachableDisplays both = reachable(":1", "live");
  EXPECT_TRUE(both.x11);
  EXPECT_TRUE(both.wayland);
  // The X11 socket is abandoned here, which must not keep the Wayland server from being found.
  const ReachableDisplays onlyWayland = reachable(":3", "live");
  EXPECT_FALSE(onlyWayland.x11);
  EXPECT_TRUE(onlyWayland.wayland);
}

// The words of the no-display line name what the environment names.
TEST_F(DisplayReachability, SaysWhichNamedDisplayCouldNotBeReached) {
  struct Case {
    const char* x11;
    const char* wayland;
    const char* reason;
  };
  // Only displays that were named appear in the sentence: one alone is reported by itself, two
  // share a "neither ... nor", and with none named the general line is used.
  for (const Case c : {Case{"", "", "no X11/Wayland display"},
                       Case{":3", "", "the X11 display :3 could not be reached"},
                       Case{"", "gone", "the Wayland display gone could not be reached"},
                       Case{":5", "missing", "neither the X11 display :5 nor the Wayland display missing could be reached"}}) {
    DisplayEnvironment environment;
    environment.x11Display = c.x11;
    environment.waylandDisplay = c.wayland;
    environment.runtimeDirectory = directory_.path().string();
    environment.x11SocketDirectory = directory_.path().string();
    // Built here and not through reachable(), which returns only what was found and drops the
    // check that can give the reason.
    const DisplayCheck check(environment);
    EXPECT_FALSE(check.reachable().any());
    EXPECT_EQ(check.unreachableReason(), c.reason);
  }
}

}  // namespace
