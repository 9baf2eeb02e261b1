/*
 * Writes text to a descriptor and remembers the first failure, which blocks later writes and
 * supplies the failure message.
 */
#include "app/solve/results_output.h"

#include <cerrno>

#include "app/options/answer_output.h"
#include "platform/process/write_all.h"

bool ResultsOutput::write(std::string_view text) {
  // Cleared so that a value left by an earlier call is not taken for this write's error.
  errno = 0;
  if (error_ == 0 && !writeAll(fd_, text)) {
    error_ = errno != 0 ? errno : EIO;  // a write that took nothing sets no errno
  }
  return error_ == 0;
}

std::string ResultsOutput::failureMessage() const { return writeErrorLine("mesh3-solve", error_); }
