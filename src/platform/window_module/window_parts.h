// The boundary between the program and its window module, a shared library
// (mesh3-window.so) that links SDL and is loaded only when a window may
// open. Its entry points are C functions: one makes the results window's
// display and the keyboard that reads the window and the terminal together,
// the other opens the whole PC in one window (mesh3 --window).
//
// Program and module are built by the same compiler, so C++ interfaces cross
// the boundary, but nothing that needs the two to share a run-time library:
// plain values, references to the program's own interfaces, no exceptions.
// The parts are destroyed through their virtual destructor, by the module's
// own code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/graphics_display.h"
#include "platform/keyboard.h"
#include "platform/pc_screen/pc_screen.h"
#include "platform/process/rescue.h"
#include "platform/process/stop_signals.h"

// What the module says of its window, as text for the program's messages.
struct WindowReport {
  // Why the window cannot be shown ("the X11 display :0 hung up on the
  // connection"); empty while nothing failed.
  char problem[256] = {};
  // Where it is shown ("the window on X11 :0, scale 2"), for MESH3_DEBUG.
  char shownOn[128] = {};

  template <std::size_t N>
  static void write(char (&field)[N], std::string_view text) {
    const std::size_t length = std::min(text.size(), N - 1);
    std::copy_n(text.data(), length, field);
    field[length] = '\0';
  }
};

class WindowParts {
 public:
  virtual ~WindowParts() = default;
  virtual GraphicsDisplay& display() = 0;
  // Reads `terminal` (given to the entry point) while no window is open.
  virtual Keyboard& keyboard() = 0;
  // Of the display, as it stands after its last available() or enter().
  virtual WindowReport report() const = 0;
};

// extern "C" WindowParts* mesh3CreateWindowParts(Keyboard& terminal, const RescueFunctions& rescue);
// Null when the parts cannot be made. `terminal` must outlive the parts.
// `rescue`: the program's own terminal rescue, for the module's ways out
// that cannot unwind (platform/process/rescue.h).
using CreateWindowParts = WindowParts* (*)(Keyboard& terminal, const RescueFunctions& rescue);
inline constexpr char createWindowPartsSymbol[] = "mesh3CreateWindowParts";

// extern "C" Keyboard* mesh3OpenPcWindow(PcScreen& screen, SignalStops& stops, const RescueFunctions& rescue,
//                                        WindowReport& report);
// The window, open and showing `screen`, as the run's keyboard; null when it
// cannot be opened, `report` saying why. Both must outlive it. The module
// has copies of its own of the stop signals' flags, so it reads the
// program's through `stops`.
using OpenPcWindow = Keyboard* (*)(PcScreen& screen, SignalStops& stops, const RescueFunctions& rescue,
                                   WindowReport& report);
inline constexpr char openPcWindowSymbol[] = "mesh3OpenPcWindow";

inline constexpr char windowModuleFileName[] = "mesh3-window.so";
