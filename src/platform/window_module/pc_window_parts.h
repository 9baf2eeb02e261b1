// The whole PC in one window (mesh3 --window) as the window module makes it:
// a second entry point of the module (window_parts.h tells how program and
// module meet), which makes the window that shows the program's PC screen
// and the keyboard that reads the window.
#pragma once

#include "platform/keyboard.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/terminal/signal_stops.h"

class PcWindowParts {
 public:
  virtual ~PcWindowParts() = default;
  // Opens the window on the desktop; false if there is none to open it on.
  virtual bool open() = 0;
  // The keys typed into the window; the break key and the stop signals too.
  virtual Keyboard& keyboard() = 0;
};

// extern "C" PcWindowParts* mesh3CreatePcWindowParts(PcScreen& screen, SignalStops& stops);
// Null when the parts cannot be made. Both must outlive the parts.
using CreatePcWindowParts = PcWindowParts* (*)(PcScreen& screen, SignalStops& stops);
inline constexpr char createPcWindowPartsSymbol[] = "mesh3CreatePcWindowParts";
