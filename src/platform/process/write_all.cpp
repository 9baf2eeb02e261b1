#include "platform/process/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/process/stop_signals.h"

namespace {

// What a terminal that signals room for output takes without blocking.
constexpr std::size_t endingPieceSize = 256;

bool takesOutputNow(int fd) {
  pollfd ready{.fd = fd, .events = POLLOUT, .revents = 0};
  return poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t piece = bytes.size();
    if (stopWasAskedFor()) {
      if (!takesOutputNow(fd)) {
        return false;
      }
      piece = std::min(piece, endingPieceSize);
    }
    const ssize_t written = ::write(fd, bytes.data(), piece);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      // A wait cut short by a signal comes back here and looks at the flags.
      pollfd ready{.fd = fd, .events = POLLOUT, .revents = 0};
      poll(&ready, 1, -1);
    } else if (!(written < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}
