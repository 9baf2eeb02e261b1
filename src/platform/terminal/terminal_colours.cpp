#include "platform/terminal/terminal_colours.h"

#include <atomic>

#include "platform/process/write_all.h"

namespace {

// The PC numbers its colours with blue in bit 0 and red in bit 2, the
// terminal the other way round; green (bit 1) and brightness (bit 3) agree.
int terminalColour(int pcColour) { return (pcColour & 0x0A) | ((pcColour & 1) << 2) | ((pcColour >> 2) & 1); }

// The attribute and the fd in one word, so that they are read together;
// -1 when no colours are noted.
std::atomic<long> shown = -1;

}  // namespace

std::string sgrForAttribute(std::uint8_t attribute) {
  const int foreground = terminalColour(attribute & 0x0F);
  const int background = terminalColour((attribute >> 4) & 0x07);
  const int foregroundCode = foreground < 8 ? 30 + foreground : 90 + foreground - 8;
  const int backgroundCode = 40 + background;
  return "\x1b[" + std::to_string(foregroundCode) + ";" + std::to_string(backgroundCode) + "m";
}

void noteShownColours(int fd, std::uint8_t attribute) { shown.store((static_cast<long>(fd) << 8) | attribute); }

void forgetShownColours() { shown.store(-1); }

void resendShownColours() {
  const long noted = shown.load();
  if (noted >= 0) {
    writeAll(static_cast<int>(noted >> 8), sgrForAttribute(static_cast<std::uint8_t>(noted & 0xFF)));
  }
}
