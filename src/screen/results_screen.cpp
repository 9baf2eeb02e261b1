/*
 * Runs the results screen from open to close in one call and turns the currents into text. The
 * screen and currentsText() both format through shownCurrentValue(), so a current reads the same
 * in either place.
 */
#include "screen/results_screen.h"

#include <string>

#include "runtime/integer_text.h"
#include "runtime/real_text.h"
#include "screen/circuit_diagram.h"

namespace {

constexpr int valueWidth = 4;
constexpr int valueDecimals = 2;
constexpr std::size_t valueMaxLength = 255;
constexpr std::int16_t valueLeft = 520;  // right after the five cells of "Jj = " at x = 480

// Each value on the line of its label, in the label's green.
void drawCurrentValues(GraphicsLibrary& graphics, const Vector3& J) {
  // The rows fall at y = 100, 120 and 140. No colour is selected here, so the circuit diagram must
  // be drawn first.
  for (int j = 1; j <= 3; ++j) {
    graphics.drawText(valueLeft, static_cast<std::int16_t>(80 + 20 * j), shownCurrentValue(J(j)));
  }
}

}  // namespace

void drawResultsScreen(GraphicsLibrary& graphics, GraphicsVariables& variables, const DriverDirectory& driverDirectory,
                       const Vector3& J, TextHandle& consoleInput) {
  // The open writes its outcome back here, so an earlier value must not pass for a request.
  variables.driverNumber = 0;
  graphics.open(variables.driverNumber, variables.modeNumber, driverDirectory);
  drawCircuitDiagram(graphics);
  drawCurrentValues(graphics, J);
  readLineEnd(consoleInput);
  checkIoResult(consoleInput.io);
  graphics.close();
}

std::string shownCurrentValue(Real current) {
  return realToString(current, valueWidth, valueDecimals, valueMaxLength);
}

std::string currentsText(const Vector3& J, std::string_view separator) {
  std::string text;
  for (int j = 1; j <= 3; ++j) {
    if (j > 1) {
      text += separator;
    }
    text += "J" + formatInteger(j) + " = " + shownCurrentValue(J(j));
  }
  return text;
}
