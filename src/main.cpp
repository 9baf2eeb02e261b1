// mesh3: the program on this machine's terminal, with the results screen in a
// window where a display is available.
#include <unistd.h>

#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "dialogue/run_program_to_exit.h"
#include "options/command_line.h"
#include "platform/installed_data.h"
#include "platform/pc.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/video_adapter.h"
#include "platform/window/window_display.h"
#include "platform/window/window_keyboard.h"

namespace {

void writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) {
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and usage errors are answered before the terminal is touched.
  const ParsedCommandLine parsed = parseCommandLine(argumentsAfterProgramName(argc, argv), std::getenv("MESH3_SCREEN"));
  if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    writeAll(STDOUT_FILENO, answer->output);
    writeAll(STDERR_FILENO, answer->errorOutput);
    return answer->exitCode;
  }
  RunOutcome outcome;
  {
    TerminalPlatform terminal(STDIN_FILENO, STDOUT_FILENO);
    WindowDisplay graphics;
    WindowKeyboard keyboard(graphics, terminal.keyboard());
    VideoAdapter video(terminal.screen(), graphics);
    Pc pc{video, keyboard};
    outcome = runProgramToExit(pc, ProgramSettings{installedDataDirectory().string()});
  }
  // The terminal has its settings back; now the message can follow.
  writeAll(STDERR_FILENO,
           isatty(STDERR_FILENO) ? TerminalCharset::ofLocale().fromUtf8(outcome.message) : outcome.message);
  return outcome.exitCode;
}
