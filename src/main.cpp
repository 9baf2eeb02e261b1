// mesh3: the program on this machine's terminal, with the results screen in a
// window or in the terminal itself, wherever it can be shown.
#include <unistd.h>

#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "dialogue/run_program_to_exit.h"
#include "display_choice/chosen_display.h"
#include "display_choice/display_settings.h"
#include "options/command_line.h"
#include "platform/installed_data.h"
#include "platform/pc.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal_graphics/picture_showing_keyboard.h"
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

bool debugAsked() {
  const char* value = std::getenv("MESH3_DEBUG");
  return value != nullptr && *value != '\0' && std::string(value) != "0";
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
  const DisplaySettings displaySettings =
      displaySettingsFor(std::get<CommandLine>(parsed).screen, [](const char* name) { return std::getenv(name); });
  RunOutcome outcome;
  std::string afterRun;  // for standard error once the terminal is restored
  {
    TerminalPlatform terminal(STDIN_FILENO, STDOUT_FILENO);
    WindowDisplay window;
    ChosenDisplay graphics(displaySettings, window, terminal.inputIsTerminal() ? &terminal.keyboard() : nullptr,
                           isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1);
    WindowKeyboard windowKeys(window, terminal.keyboard());
    PictureShowingKeyboard keyboard(windowKeys, [&graphics] { graphics.showChanges(); });
    VideoAdapter video(terminal.screen(), graphics);
    Pc pc{video, keyboard};
    outcome = runProgramToExit(pc, ProgramSettings{installedDataDirectory().string()});
    if (graphics.decidedNone() && !outcome.currents.empty()) {
      afterRun = "mesh3: no display for the results screen: " + graphics.noDisplayReason() + "\nmesh3: " +
                 outcome.currents + "\n";
    }
    if (debugAsked() && !graphics.decisionNote().empty()) {
      afterRun += "mesh3: display for the results screen: " + graphics.decisionNote() + "\n";
    }
  }
  // The terminal has its settings back; now the messages can follow.
  writeAll(STDERR_FILENO, outcome.message);
  writeAll(STDERR_FILENO, afterRun);
  return outcome.exitCode;
}
