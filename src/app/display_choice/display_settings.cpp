/*
 * Fills the settings through a lookup passed in by the caller, so nothing here reads the process
 * environment directly.
 */
#include "app/display_choice/display_settings.h"

namespace {

bool setAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// A std::string must not be built from a null pointer, so an unset variable becomes empty text.
std::string textOf(const char* value) { return value != nullptr ? value : ""; }

}  // namespace

DisplaySettings displaySettingsFor(ScreenChoice requested, const EnvironmentLookup& variable) {
  DisplaySettings settings;
  settings.requested = requested;
  settings.remoteSession = setAndNotEmpty(variable("SSH_CONNECTION")) || setAndNotEmpty(variable("SSH_TTY"));
  settings.terminal.term = textOf(variable("TERM"));
  settings.terminal.termProgram = textOf(variable("TERM_PROGRAM"));
  settings.terminal.tmuxSet = setAndNotEmpty(variable("TMUX"));
  settings.terminal.stySet = setAndNotEmpty(variable("STY"));
  return settings;
}
