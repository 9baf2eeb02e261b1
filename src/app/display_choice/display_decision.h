// Which display shows the results screen: a pure decision from what was asked
// (--screen / MESH3_SCREEN), whether the session is remote (SSH_CONNECTION or
// SSH_TTY set) and two facts that cost something to learn, each looked at
// only when the decision needs it:
//
//   automatic   the window, if a display server is reachable and the session
//               is local; else the terminal, if it shows pictures; else the
//               window, if a display server is reachable at all; else none
//   window      the window, if a display server is reachable; else none
//   terminal    the terminal, if it shows pictures; else none
//   none        none
//
// "None" means the graphics start fails as on a PC without graphics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/options/command_line.h"

struct DisplayFacts {
  ScreenChoice requested = ScreenChoice::automatic;
  bool remoteSession = false;
  std::optional<bool> windowReachable;      // not looked at yet while empty
  std::optional<bool> terminalShowsImages;  // not asked yet while empty
};

enum class DisplayStep : std::uint8_t {
  useWindow,
  useTerminal,
  useNone,
  lookForWindow,  // windowReachable is needed first
  askTerminal,    // terminalShowsImages is needed first
};

DisplayStep nextDisplayStep(const DisplayFacts& facts);

// Why nothing shows the screen, after a decision for none or a display that
// failed to open: the text of the "mesh3: no display for the results
// screen: ..." line. `windowTrouble`: why the window cannot be shown ("the
// X11 display :99 could not be reached"), or empty for no display at all.
std::string noDisplayReason(const DisplayFacts& facts, const std::string& windowTrouble);
