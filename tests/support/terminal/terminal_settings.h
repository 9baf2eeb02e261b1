// A snapshot of a terminal's settings (its termios: modes, control
// characters, speeds), and the report of `stty -a` on it, so a test can tell
// whether a program left the terminal as it found it.
#pragma once

#include <termios.h>

#include <array>
#include <ostream>
#include <string>

namespace e2e {

struct TerminalSettings {
  tcflag_t inputModes = 0;
  tcflag_t outputModes = 0;
  tcflag_t controlModes = 0;
  tcflag_t localModes = 0;
  cc_t lineDiscipline = 0;
  std::array<cc_t, NCCS> controlCharacters{};
  speed_t inputSpeed = 0;
  speed_t outputSpeed = 0;

  // tcgetattr of the terminal open on fd; throws std::system_error if fd is
  // not a terminal.
  static TerminalSettings of(int fd);

  bool operator==(const TerminalSettings&) const = default;
};

void PrintTo(const TerminalSettings& settings, std::ostream* out);

// What `stty -a` prints for the terminal open on fd (run with fd as its
// standard input): the settings as the system's own tool reads them, window
// size included. Throws std::system_error if stty cannot be run or fails.
std::string sttyReport(int fd);

}  // namespace e2e
