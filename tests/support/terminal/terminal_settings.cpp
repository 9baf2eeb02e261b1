/*
 * Reads a terminal's settings two ways: through termios into a value that can be compared, and as
 * text from a `stty -a` child that has the terminal as its standard input. The child's output and
 * error messages share one pipe, which is read to its end under a deadline before the child is
 * waited for. Both ways report failure as std::system_error.
 */
#include "support/terminal/terminal_settings.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iomanip>
#include <system_error>

#include "support/process/child_process.h"
#include "support/process/timeouts.h"

namespace e2e {

TerminalSettings TerminalSettings::of(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) < 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
  TerminalSettings s;
  s.inputModes = t.c_iflag;
  s.outputModes = t.c_oflag;
  s.controlModes = t.c_cflag;
  s.localModes = t.c_lflag;
  s.lineDiscipline = t.c_line;
  for (std::size_t i = 0; i < s.controlCharacters.size(); ++i) s.controlCharacters[i] = t.c_cc[i];
  s.inputSpeed = cfgetispeed(&t);
  s.outputSpeed = cfgetospeed(&t);
  return s;
}

void PrintTo(const TerminalSettings& s, std::ostream* out) {
  // std::hex stays set on a stream, so the caller's flags are put back at the end.
  const auto flags = out->flags();
  *out << std::hex << "{iflag " << s.inputModes << ", oflag " << s.outputModes << ", cflag " << s.controlModes
       << ", lflag " << s.localModes << ", line " << unsigned{s.lineDiscipline} << ", cc";
  // cc_t is a character type and would print as a raw byte; widened, code 3 prints as 3 and code
  // 28 as 1c.
  for (const cc_t c : s.controlCharacters) *out << ' ' << unsigned{c};
  *out << ", speeds " << s.inputSpeed << '/' << s.outputSpeed << '}';
  out->flags(flags);
}

std::string sttyReport(int fd) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) < 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  const LaunchSpec stty{"/usr/bin/stty", {"-a"}, {}, {"LANG=C", "PATH=/usr/bin:/bin"}};
  pid_t pid = -1;
  try {
    pid = spawnChild(stty, ChildStreams{fd, out[1], out[1], false});
  } catch (...) {
    close(out[0]);
    close(out[1]);
    throw;
  }
  // While this copy of the write end is open, read() cannot report end of file and the loop would
  // run on to the deadline.
  close(out[1]);
  std::string report;
  bool ended = false;  // stty closed its output
  const auto deadline = Clock::now() + defaultTimeout;
  while (!ended) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, millisecondsUntil(deadline)) <= 0) break;
    char buffer[1024];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    ended = n <= 0;
    if (n > 0) report.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (!ended) {
    killAndReap(pid);
    throw std::system_error(ETIMEDOUT, std::generic_category(), "stty -a");
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // stty's own complaint went into the same pipe, so the report carries the reason for the
  // failure.
  if (ExitStatus::fromWaitStatus(status) != ExitStatus::exitedWith(0)) {
    throw std::system_error(EIO, std::generic_category(), "stty -a: " + report);
  }
  return report;
}

}  // namespace e2e
