#include "app/solve/results_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool ResultsOutput::write(std::string_view text) {
  while (error_ == 0 && !text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || errno != EINTR) {
      error_ = written == 0 ? EIO : errno;
    }
  }
  return error_ == 0;
}

std::string ResultsOutput::failureMessage() const {
  return std::string("mesh3-solve: write error: ") + std::strerror(error_) + "\n";
}
