/*
 * Sends an answer's two texts to their streams and turns an incomplete write of standard output
 * into a failing exit code, with the reason taken from errno.
 */
#include "app/options/answer_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/process/write_all.h"

int writeImmediateAnswer(std::string_view programName, const ImmediateAnswer& answer) {
  errno = 0;
  const bool outputWritten = writeAll(STDOUT_FILENO, answer.output);
  // Read before the next writeAll, which may change errno; EIO stands in when none was set.
  const int outputError = errno != 0 ? errno : EIO;
  writeAll(STDERR_FILENO, answer.errorOutput);
  if (!outputWritten) {
    writeAll(STDERR_FILENO, writeErrorLine(programName, outputError));
    return answerNotWrittenExitCode;
  }
  return answer.exitCode;
}

std::string writeErrorLine(std::string_view programName, int error) {
  return std::string(programName) + ": write error: " + std::strerror(error) + "\n";
}
