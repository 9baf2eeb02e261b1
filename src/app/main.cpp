// mesh3: the program on this machine's terminal, with the results screen in a
// window or in the terminal itself, wherever it can be shown; with --window,
// the whole PC (text screen and results screen) in one window and the
// terminal left alone. Both windows are the window module's, loaded only when
// one may open.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "app/display_choice/chosen_display.h"
#include "app/display_choice/display_settings.h"
#include "app/options/answer_output.h"
#include "app/options/command_line.h"
#include "dialogue/run_program_to_exit.h"
#include "platform/pc.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/pc_screen/stop_message.h"
#include "platform/process/exit_codes.h"
#include "platform/process/installed_data.h"
#include "platform/process/stop_signals.h"
#include "platform/process/write_all.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/video_adapter.h"
#include "platform/window_module/window_module_file.h"
#include "platform/window_module/window_module_library.h"
#include "platform/window_module/window_on_demand.h"
#include "runtime/console.h"
#include "screen/graphics_library.h"

namespace {

// sysexits' "service unavailable": there is no desktop to open the window on.
constexpr int noDesktopExitCode = 69;

bool debugAsked() {
  const char* value = std::getenv("MESH3_DEBUG");
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// With MESH3_DEBUG: that an installed file was there but not used, and why.
std::string notUsedMessage(const InstalledFile* file) {
  const std::string note = file != nullptr && debugAsked() ? notUsedNote(*file) : std::string();
  return note.empty() ? note : "mesh3: " + note + "\n";
}

// The run was ended from outside (the break key, Ctrl-C, a stop signal).
bool endedByStopRequest(const RunOutcome& outcome) {
  const int terminated = terminationExitCodeFromSignals();
  return outcome.exitCode == Console::breakExitCode || (terminated != 0 && outcome.exitCode == terminated);
}

// When nothing could show the results screen: why, and the answer anyway;
// not where the run was ended from outside while the screen was being
// shown, which was no display's fault. The answer too where the terminal
// showed the screen reduced, with what would show it whole. With
// MESH3_DEBUG: where it was shown.
std::string displayMessages(const ChosenDisplay& graphics, const WindowOnDemand& window, const RunOutcome& outcome) {
  std::string messages;
  if (graphics.showedNothing() && !outcome.currents.empty() && !endedByStopRequest(outcome)) {
    messages = "mesh3: no display for the results screen: " + graphics.noDisplayReason(window.windowTrouble()) +
               "\nmesh3: " + outcome.currents + "\n";
  }
  if (const std::string reduced = graphics.reducedPictureNote(); !reduced.empty() && !outcome.currents.empty()) {
    messages += "mesh3: " + outcome.currents + "  (" + reduced + ")\n";
  }
  messages += notUsedMessage(window.moduleFile());
  if (debugAsked() && !graphics.decisionNote().empty()) {
    messages += "mesh3: display for the results screen: " + graphics.decisionNote() + "\n";
  }
  return messages;
}

// Where standard error shares the terminal with the screen, the messages
// start on a line of their own.
RunOutcome runOnTerminal(const ProgramSettings& settings, const DisplaySettings& displaySettings) {
  TerminalPlatform terminal(STDIN_FILENO, STDOUT_FILENO);
  WindowOnDemand window(installedWindowModule, terminal.keyboard(), DisplayEnvironment::ofThisProcess());
  ChosenDisplay graphics(displaySettings, window.display(), terminal.inputIsTerminal() ? &terminal.keyboard() : nullptr,
                         isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1);
  VideoAdapter video(terminal.screen(), graphics);
  Pc pc{video, window.keyboard()};
  RunOutcome outcome = runProgramToExit(pc, settings);
  graphics.finishShowing();
  outcome.message += displayMessages(graphics, window, outcome);
  if (!outcome.message.empty() && !terminal.screenAtLineStart() && isatty(STDOUT_FILENO) && isatty(STDERR_FILENO)) {
    outcome.message = "\n" + outcome.message;
  }
  return outcome;
}

// A run that stops by itself (not by the user's Enter or break key) leaves
// the window up until a key is typed or the window is closed, with its
// message, if it has one, on the screen: started from a desktop menu, the
// run has no terminal where the message could be read.
RunOutcome runInOneWindow(const ProgramSettings& settings) {
  const SignalHandlers signals(SignalHandlers::Set::stopSignals);
  ProcessSignalStops stops;
  PcScreen screen;
  const InstalledFile module = installedWindowModule();
  WindowReport report;
  const std::unique_ptr<Keyboard> window = openPcWindow(module.found.path, screen, stops, report);
  if (!window) {
    // A display that cannot be used says so first; past it, the module.
    const std::string problem = report.problem;
    const std::string missing = windowModuleMissing(module);
    const std::string why = !problem.empty()   ? "no desktop to open the window on: " + problem
                            : !missing.empty() ? missing
                                               : "no desktop to open the window on";
    return {noDesktopExitCode, "mesh3: --window: " + why + "\n" + notUsedMessage(&module)};
  }
  VideoAdapter video(screen, screen);
  Pc pc{video, *window};
  RunOutcome outcome = runProgramToExit(pc, settings);
  const bool windowGone = outcome.exitCode == Console::displayLostExitCode;
  if (outcome.exitCode != 0 && outcome.exitCode != Console::breakExitCode && !windowGone) {
    showStopMessage(video, outcome.message);
    window->discardPending();
    window->readKey();
  }
  if (debugAsked()) {
    outcome.message += "mesh3: display for the whole PC: " + std::string(report.shownOn) + "\n";
  }
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and usage errors are answered before the terminal is touched.
  const ParsedCommandLine parsed = parseCommandLine(argumentsAfterProgramName(argc, argv), std::getenv("MESH3_SCREEN"),
                                                    builtManualPage("mesh3.1"));
  if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    return writeImmediateAnswer("mesh3", *answer);
  }
  const CommandLine& commandLine = std::get<CommandLine>(parsed);
  // The installed driver is looked for only when the graphics open needs it.
  std::optional<InstalledFile> driver;
  const ProgramSettings settings{DriverDirectory([&driver] {
    driver = installedDataFile(driverFileName);
    return driver->usableDirectory().string();
  })};
  const DisplaySettings displaySettings =
      displaySettingsFor(commandLine.screen, [](const char* name) { return std::getenv(name); });
  RunOutcome outcome;
  try {
    outcome = commandLine.wholePcInWindow ? runInOneWindow(settings) : runOnTerminal(settings, displaySettings);
  } catch (const std::exception& failure) {
    // Out of memory, a thread or a descriptor that cannot be made, a terminal
    // that refuses its settings: the platform has been unwound and the
    // terminal given back by now.
    outcome = {internalFailureExitCode, "mesh3: " + std::string(internalFailureReason) + failure.what() + "\n"};
  }
  outcome.message += notUsedMessage(driver ? &*driver : nullptr);
  // The terminal has its settings back; now the messages can follow (what a
  // stopped terminal does not take at once is dropped when a signal ended
  // the run: write_all.h).
  writeAll(STDERR_FILENO,
           isatty(STDERR_FILENO) ? TerminalCharset::ofLocale().fromUtf8(outcome.message) : outcome.message);
  return outcome.exitCode;
}
