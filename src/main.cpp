// mesh3: the program on this machine's terminal, with the results screen in a
// window where a display is available (the window module, loaded only then).
#include <unistd.h>

#include <string>

#include "dialogue/program_run.h"
#include "platform/installed_data.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/video_adapter.h"
#include "platform/window_module/window_module_file.h"
#include "platform/window_module/window_on_demand.h"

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
    WindowOnDemand window(installedWindowModule(), terminal.keyboard(), DisplayEnvironment::ofThisProcess());
    VideoAdapter video(terminal.screen(), window.display());
    Pc pc{video, window.keyboard()};
    outcome = runWholeProgram(pc, ProgramSettings{installedDataDirectory().string()});
  }
  // The terminal has its settings back; now the message can follow.
  writeToStandardError(outcome.message);
  return outcome.exitCode;
}
