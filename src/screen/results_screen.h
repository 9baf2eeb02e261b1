// The results screen, the last stage of the run: graphics on (hardware
// detection, the driver from the fixed directory), the circuit and the three
// mesh currents drawn, a wait for Enter on the console, and graphics off again
// (the text screen comes back empty).
//
// The outcome of the open is not examined: if graphics cannot be opened, the
// first drawing operation stops the program through the library's guard: its
// message on the console, exit code 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/real_arrays.h"
#include "runtime/text_handle.h"
#include "screen/graphics_library.h"

// What the open is handed and writes back: the driver request (0, detect) and
// then the detected driver or a negative result code; the mode found.
// Nothing reads them after the open.
struct GraphicsVariables {
  std::int16_t driverNumber = 0;
  std::int16_t modeNumber = 0;
};

void drawResultsScreen(GraphicsLibrary& graphics, GraphicsVariables& variables, const DriverDirectory& driverDirectory,
                       const Vector3& J, TextHandle& consoleInput);

// One current's value as the screen writes it: two decimals, at least four
// wide ("0.17", "-0.05").
std::string shownCurrentValue(Real current);

// The three currents as the screen writes them, on one line:
// "J1 = 0.17  J2 = 0.02  J3 = -0.05", each value whole, `separator` between.
std::string currentsText(const Vector3& J, std::string_view separator = "  ");
