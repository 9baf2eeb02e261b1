// mesh3: the program on this machine's terminal, with the results screen in a
// window where a display is available.
#include <unistd.h>

#include <string>

#include "dialogue/run_program_to_exit.h"
#include "driver_directory.h"
#include "platform/pc.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/video_adapter.h"
#include "platform/window/window_display.h"
#include "platform/window/window_keyboard.h"

namespace {

void writeToStandardError(const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (written <= 0) {
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

int main() {
  RunOutcome outcome;
  {
    TerminalPlatform terminal(STDIN_FILENO, STDOUT_FILENO);
    WindowDisplay graphics;
    WindowKeyboard keyboard(graphics, terminal.keyboard());
    VideoAdapter video(terminal.screen(), graphics);
    Pc pc{video, keyboard};
    outcome = runProgramToExit(pc, ProgramSettings{driverDirectory});
  }
  // The terminal has its settings back; now the message can follow.
  writeToStandardError(outcome.message);
  return outcome.exitCode;
}
