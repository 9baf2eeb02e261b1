// What the display choice takes from the command line and the environment:
// the screen asked for, whether the session is remote (SSH_CONNECTION or
// SSH_TTY set and not empty), and the terminal's TERM, TERM_PROGRAM, TMUX and
// STY.
#pragma once

#include <functional>

#include "app/display_choice/chosen_display.h"

// The value of an environment variable, null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

DisplaySettings displaySettingsFor(ScreenChoice requested, const EnvironmentLookup& variable);
