// The program's two calls around the results screen's drawing: graphics on
// with hardware detection and the fixed driver directory, and graphics off.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/graphics_library.h"

// What the open is handed and writes back: the driver request (0, detect) and
// then the detected driver or a negative result code; the mode found.
// Nothing reads them after the open.
struct GraphicsVariables {
  std::int16_t driverNumber = 0;
  std::int16_t modeNumber = 0;
};

// Sets driverNumber to 0 and opens; the outcome is not examined (a failed
// open shows at the first drawing operation, through the library's guard).
void openGraphics(GraphicsLibrary& graphics, GraphicsVariables& variables, std::string_view driverDirectory);
void closeGraphics(GraphicsLibrary& graphics);
