/*
 * Writes an answer's two texts to standard output and standard error, and lets a failed output
 * write replace the answer's exit code.
 */
#include "options/answer_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// 0 when every byte was written, else the errno of the write that failed.
int writeWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A write that returns 0 sets no errno, so EIO stands in; trying again could loop forever.
    if (written <= 0) {
      return written < 0 ? errno : EIO;
    }
    // A write may take only part of the text.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

int writeImmediateAnswer(std::string_view programName, const ImmediateAnswer& answer) {
  const int outputError = writeWhole(STDOUT_FILENO, answer.output);
  writeWhole(STDERR_FILENO, answer.errorOutput);
  if (outputError != 0) {
    writeWhole(STDERR_FILENO, std::string(programName) + ": write error: " + std::strerror(outputError) + "\n");
    return answerNotWrittenExitCode;
  }
  return answer.exitCode;
}
