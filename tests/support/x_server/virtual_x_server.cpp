#include "support/x_server/virtual_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr int startTimeoutMilliseconds = 10000;
const char* const xvfbPath = MESH3_XVFB;

}  // namespace

bool VirtualXServer::installed() { return xvfbPath[0] != '\0' && access(xvfbPath, X_OK) == 0; }

// The server writes the display number it took to the -displayfd pipe once
// it accepts connections.
//
// -noreset: by default the server resets whenever its last client goes, and a
// reset drops every connection it has accepted by then, one whose handshake
// has not begun included. A test is often the only client: leaving the
// graphics screen closes its connections, and the window's new connection,
// accepted in that moment, was dropped now and then under load ("x11 not
// available"). A desktop keeps its own clients for as long as its session
// lasts and never resets under a program. -terminate makes the moment of
// that reset plain to see: the server ends instead.
VirtualXServer::VirtualXServer(int width, int height, AtLastClient atLastClient) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string displayFd = std::to_string(pipeEnds[1]);
  pid_ = fork();
  if (pid_ == 0) {
    fcntl(pipeEnds[1], F_SETFD, 0);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execl(xvfbPath, "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
          atLastClient == AtLastClient::staysUp ? "-noreset" : "-terminate", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string number;
  pollfd ready{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
  while (poll(&ready, 1, startTimeoutMilliseconds) > 0) {
    char c = 0;
    if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') {
      break;
    }
    number += c;
  }
  close(pipeEnds[0]);
  if (pid_ < 0 || number.empty()) {
    kill();
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + number;
}

VirtualXServer::~VirtualXServer() { kill(); }

void VirtualXServer::kill() {
  if (pid_ <= 0) {
    return;
  }
  ::kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool VirtualXServer::running() {
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
    pid_ = -1;
  }
  return pid_ > 0;
}

DisplayVariable::DisplayVariable(const char* display) {
  const char* oldDisplay = std::getenv("DISPLAY");
  const char* oldWayland = std::getenv("WAYLAND_DISPLAY");
  hadDisplay_ = oldDisplay != nullptr;
  hadWayland_ = oldWayland != nullptr;
  savedDisplay_ = hadDisplay_ ? oldDisplay : "";
  savedWayland_ = hadWayland_ ? oldWayland : "";
  if (display != nullptr) {
    setenv("DISPLAY", display, 1);
  } else {
    unsetenv("DISPLAY");
  }
  unsetenv("WAYLAND_DISPLAY");
}

DisplayVariable::~DisplayVariable() {
  if (hadDisplay_) {
    setenv("DISPLAY", savedDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  if (hadWayland_) {
    setenv("WAYLAND_DISPLAY", savedWayland_.c_str(), 1);
  }
}
