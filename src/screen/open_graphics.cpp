/*
 * Resets the driver request to 0 before each open, because the previous open wrote its outcome
 * into the same variable.
 */
#include "screen/open_graphics.h"

void openGraphics(GraphicsLibrary& graphics, GraphicsVariables& variables, std::string_view driverDirectory) {
  variables.driverNumber = 0;
  graphics.open(variables.driverNumber, variables.modeNumber, driverDirectory);
}

void closeGraphics(GraphicsLibrary& graphics) { graphics.close(); }
