/*
 * Binds a Unix stream socket at an address and, depending on the kind, listens on it or serves it
 * with a thread that hangs up on each caller. The constructor does not throw; success shows in
 * ready_.
 */
#include "support/process/unix_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>

namespace e2e {

UnixSocket::UnixSocket(const std::string& address, Kind kind) {
  sockaddr_un socketAddress{};
  socketAddress.sun_family = AF_UNIX;
  if (address.empty() || address.size() >= sizeof socketAddress.sun_path) {
    return;
  }
  const bool abstract = address.front() == '@';
  std::memcpy(socketAddress.sun_path, address.data(), address.size());
  if (abstract) {
    socketAddress.sun_path[0] = '\0';
  }
  // An abstract name is measured by length alone, a path includes its closing NUL: "@ab" counts 3
  // bytes, "ab" also 3.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size() + (abstract ? 0 : 1));
  descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // An abandoned socket is bound but never listens, so connecting to it is refused.
  ready_ = descriptor_ >= 0 && ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0 &&
           (kind == Kind::abandoned || ::listen(descriptor_, 16) == 0);
  if (ready_ && kind == Kind::hangingUp) {
    hangingUp_ = std::thread([listening = descriptor_] {
      for (int connection; (connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(connection);
      }
    });
  }
}

// Shutting the listening socket down ends the hanging-up server's accept.
UnixSocket::~UnixSocket() {
  if (hangingUp_.joinable()) {
    ::shutdown(descriptor_, SHUT_RDWR);
    // Joined before the close, so the thread cannot accept on a descriptor number that has been
    // reused.
    hangingUp_.join();
  }
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

}  // namespace e2e
