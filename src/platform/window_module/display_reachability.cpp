#include "platform/window_module/display_reachability.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The null test is needed because a std::string must not be built from a null pointer.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A connection to a Unix socket: a server listening there answers right
// away, a socket left behind by a server that has gone refuses. Unix sockets
// are never slow to answer, so the attempt blocks. The connection, or -1.
int connectTo(std::string_view address, bool abstract) {
  sockaddr_un socketAddress{};
  socketAddress.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (address.empty() || address.size() + offset >= sizeof socketAddress.sun_path) {
    return -1;
  }
  std::memcpy(socketAddress.sun_path + offset, address.data(), address.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + address.size() +
                                             (abstract ? 0 : 1));
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) {
    return -1;
  }
  if (::connect(connection, reinterpret_cast<const sockaddr*>(&socketAddress), length) != 0) {
    ::close(connection);
    return -1;
  }
  return connection;
}

bool someoneListensAt(std::string_view address) {
  const int connection = connectTo(address, false);
  if (connection < 0) {
    return false;
  }
  ::close(connection);
  return true;
}

// The display number of "[host]:N[.S]", or -1 if the name is not of that form.
int displayNumber(std::string_view afterColon) {
  const std::size_t dot = afterColon.find('.');
  const std::string_view digits = afterColon.substr(0, dot);
  int number = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Comparing the end rejects trailing text: "0.1" gives 0, while "0a" and ".1" give -1.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    return -1;
  }
  return number;
}

constexpr int tcpDisplay = -2;

// The X11 check's connection (-1 for none; tcpDisplay for a display on
// another host, which counts as reachable).
int connectToX11(const DisplayEnvironment& environment) {
  const std::string_view name = environment.x11Display;
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) {
    return -1;
  }
  const int number = displayNumber(name.substr(colon + 1));
  if (number < 0) {
    return -1;
  }
  const std::string_view host = name.substr(0, colon);
  if (!host.empty() && host != "unix") {
    return tcpDisplay;
  }
  const std::string socketPath = environment.x11SocketDirectory + "/X" + std::to_string(number);
  const int abstract = connectTo(socketPath, true);
  return abstract >= 0 ? abstract : connectTo(socketPath, false);
}

bool waylandReachable(const DisplayEnvironment& environment) {
  const std::string& name = environment.waylandDisplay;
  if (name.empty()) {
    return false;
  }
  if (name.front() == '/') {
    return someoneListensAt(name);
  }
  return !environment.runtimeDirectory.empty() && someoneListensAt(environment.runtimeDirectory + "/" + name);
}

}  // namespace

DisplayEnvironment DisplayEnvironment::ofThisProcess() {
  DisplayEnvironment environment;
  environment.x11Display = variable("DISPLAY");
  environment.waylandDisplay = variable("WAYLAND_DISPLAY");
  environment.runtimeDirectory = variable("XDG_RUNTIME_DIR");
  return environment;
}

DisplayCheck::DisplayCheck(const DisplayEnvironment& environment) : environment_(environment) {
  const int x11 = connectToX11(environment_);
  reachable_.x11 = x11 >= 0 || x11 == tcpDisplay;
  x11Connection_ = x11 >= 0 ? x11 : -1;
  reachable_.wayland = waylandReachable(environment_);
}

DisplayCheck::~DisplayCheck() { closeConnection(); }

void DisplayCheck::closeConnection() {
  if (x11Connection_ >= 0) {
    ::close(x11Connection_);
    x11Connection_ = -1;
  }
}

std::string DisplayCheck::unreachableReason() const {
  const std::string x11 = "the X11 display " + environment_.x11Display;
  const std::string wayland = "the Wayland display " + environment_.waylandDisplay;
  const bool namesX11 = !environment_.x11Display.empty();
  const bool namesWayland = !environment_.waylandDisplay.empty();
  if (namesX11 && namesWayland) {
    return "neither " + x11 + " nor " + wayland + " could be reached";
  }
  if (namesX11 || namesWayland) {
    return (namesX11 ? x11 : wayland) + " could not be reached";
  }
  return "no X11/Wayland display";
}

// A server that hangs up leaves the connection at its end of file; a real
// one waits, silent, for the client to speak first.
bool DisplayCheck::x11HungUp() const {
  if (x11Connection_ < 0) {
    return false;
  }
  pollfd connection{.fd = x11Connection_, .events = POLLIN | POLLRDHUP, .revents = 0};
  return ::poll(&connection, 1, 0) > 0 && (connection.revents & (POLLHUP | POLLRDHUP)) != 0;
}
