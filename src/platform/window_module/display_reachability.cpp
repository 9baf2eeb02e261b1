/*
 * Decides reachability by connecting to the Unix sockets that the environment's variables lead to,
 * closing each connection at once. The X11 and Wayland checks each work out their own socket
 * addresses and share one connection test. A missing or malformed setting counts as unreachable
 * and is not reported as an error.
 */
#include "platform/window_module/display_reachability.h"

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

// A connection attempt, ended at once: a server listening there answers
// right away, a socket left behind by a server that has gone refuses.
// Unix sockets are never slow to answer, so the attempt blocks.
bool someoneListensAt(std::string_view address, bool abstract) {
  sockaddr_un socketAddress{};
  socketAddress.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  // Keeps one byte spare for a file path's terminating zero. With Linux's 108-byte sun_path, a
  // path may have 107 characters and an abstract name 106, its leading zero taking a byte.
  if (address.empty() || address.size() + offset >= sizeof socketAddress.sun_path) {
    return false;
  }
  std::memcpy(socketAddress.sun_path + offset, address.data(), address.size());
  // An abstract name is delimited by this length alone, so it counts the leading zero but no
  // terminator, which would become part of the name. For "/tmp/.X11-unix/X0", 17 characters, both
  // forms add 18 to the offset.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + address.size() +
                                             (abstract ? 0 : 1));
  const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) {
    return false;
  }
  const bool connected = ::connect(connection, reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0;
  ::close(connection);
  return connected;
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

bool x11Reachable(const DisplayEnvironment& environment) {
  const std::string_view name = environment.x11Display;
  // The last colon separates the number, so a host that itself contains colons stays whole.
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  const int number = displayNumber(name.substr(colon + 1));
  if (number < 0) {
    return false;
  }
  const std::string_view host = name.substr(0, colon);
  if (!host.empty() && host != "unix") {
    return true;
  }
  const std::string socketPath = environment.x11SocketDirectory + "/X" + std::to_string(number);
  return someoneListensAt(socketPath, true) || someoneListensAt(socketPath, false);
}

bool waylandReachable(const DisplayEnvironment& environment) {
  const std::string& name = environment.waylandDisplay;
  if (name.empty()) {
    return false;
  }
  if (name.front() == '/') {
    return someoneListensAt(name, false);
  }
  // Without a runtime directory the joined name would point into the root directory, so that case
  // is refused first.
  return !environment.runtimeDirectory.empty() && someoneListensAt(environment.runtimeDirectory + "/" + name, false);
}

}  // namespace

DisplayEnvironment DisplayEnvironment::ofThisProcess() {
  DisplayEnvironment environment;
  environment.x11Display = variable("DISPLAY");
  environment.waylandDisplay = variable("WAYLAND_DISPLAY");
  environment.runtimeDirectory = variable("XDG_RUNTIME_DIR");
  return environment;
}

ReachableDisplays reachableDisplays(const DisplayEnvironment& environment) {
  return {x11Reachable(environment), waylandReachable(environment)};
}
