/*
 * Copies a terminal's settings from termios into plain values that can be compared and printed, so
 * that a test can tell whether a program left the terminal as it found it.
 */
#include "e2e/support/terminal_settings.h"

#include <cerrno>
#include <iomanip>
#include <system_error>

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
  // std::hex stays set on a stream, so the caller's flags are kept here and put back after the
  // last value.
  const auto flags = out->flags();
  *out << std::hex << "{iflag " << s.inputModes << ", oflag " << s.outputModes << ", cflag " << s.controlModes
       << ", lflag " << s.localModes << ", line " << unsigned{s.lineDiscipline} << ", cc";
  for (const cc_t c : s.controlCharacters) *out << ' ' << unsigned{c};
  *out << ", speeds " << s.inputSpeed << '/' << s.outputSpeed << '}';
  out->flags(flags);
}

}  // namespace e2e
