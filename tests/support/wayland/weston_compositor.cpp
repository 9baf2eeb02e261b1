/*
 * Runs a weston process for as long as the object lives. The constructor forks; the child sets up
 * its environment and becomes weston, while the parent tries the socket every 10 ms until a
 * connection is accepted. environment() hands clients the same socket name and runtime directory
 * that the child was given.
 */
#include "support/wayland/weston_compositor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

const char* const westonPath = MESH3_WESTON;
constexpr auto startTimeout = std::chrono::seconds(10);

// Connects instead of looking for the file, since a socket's file can exist before anyone listens
// on it.
bool someoneListensAt(const std::filesystem::path& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socketPath.string();
  // sun_path must hold the terminating zero too: with its 108 bytes on Linux, the longest path
  // accepted is 107.
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected =
      connection >= 0 && ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (connection >= 0) {
    ::close(connection);
  }
  return connected;
}

}  // namespace

bool WestonCompositor::installed() { return westonPath[0] != '\0' && access(westonPath, X_OK) == 0; }

// weston takes its runtime directory from XDG_RUNTIME_DIR, which must be
// the user's own, mode 0700; its messages go to a log there.
WestonCompositor::WestonCompositor(Backend backend, const std::string& x11Display)
    : socketName_("mesh3-test-" + std::to_string(getpid())) {
  const std::filesystem::path directory = runtimeDirectory_.path();
  ::chmod(directory.c_str(), 0700);
  const std::string backendOption =
      backend == Backend::headless ? "--backend=headless-backend.so" : "--backend=x11-backend.so";
  const std::string socketOption = "--socket=" + socketName_;
  const std::string log = (directory / "weston.log").string();
  pid_ = fork();
  if (pid_ == 0) {
    setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
    // Neither display variable of the test's own session is passed on; only onX11 gets a DISPLAY,
    // the one it was given.
    unsetenv("WAYLAND_DISPLAY");
    if (backend == Backend::onX11) {
      setenv("DISPLAY", x11Display.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execl(westonPath, "weston", backendOption.c_str(), socketOption.c_str(), "--idle-time=0",
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit keeps the forked copy of the test program from running
    // its exit handlers and flushing its buffers.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + startTimeout;
  while (pid_ > 0 && !someoneListensAt(directory / socketName_)) {
    // An early exit, such as the 127 above, ends the wait without using up the ten seconds.
    if (std::chrono::steady_clock::now() >= deadline || waitpid(pid_, nullptr, WNOHANG) == pid_) {
      ::kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      throw std::runtime_error("weston did not start (" + log + ")");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

WestonCompositor::~WestonCompositor() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Members are destroyed after this body, so weston has ended before its runtime directory
    // object goes.
    waitpid(pid_, nullptr, 0);
  }
}

std::vector<std::string> WestonCompositor::environment() const {
  return {"WAYLAND_DISPLAY=" + socketName_, "XDG_RUNTIME_DIR=" + runtimeDirectory_.path().string()};
}
