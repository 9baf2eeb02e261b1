/*
 * Runs the stages of one program run in a fixed order, each working on the data held in Program.
 * The host is told of a stage before it begins, because several stages then wait for typed input.
 * Each checkIoResult follows the input or output it checks, and a failure there leaves the whole
 * sequence as an exception.
 */
#include "dialogue/main_statements.h"

#include "dialogue/coefficient_file.h"
#include "dialogue/equation_echo.h"
#include "dialogue/keyboard_entry.h"
#include "runtime/cp866_text.h"
#include "runtime/integer_text.h"
#include "screen/results_screen.h"
#include "solver/solve_system.h"

namespace {

constexpr int lightGreen = 10;

// "Enter the values from the keyboard (1) / read them from a file (2)".
constexpr auto modePrompt = cp866("    Ввести значения с клавиатуры (1) / считать с файла (2) ");

void askForMode(Program& program) {
  TextHandle& in = program.input();
  TextHandle& out = program.output();

  program.console.clearScreen();
  program.console.setTextColour(lightGreen);
  writeLineEnd(out);
  checkIoResult(program.io);
  writeText(out, modePrompt);
  writeLineEnd(out);
  checkIoResult(program.io);
  // No range check: only the low 16 bits count, so 65537 is mode 1.
  program.mode = static_cast<InputMode>(readInteger(in));
  // Drops the rest of the typed line, so in "1 30" the 30 is not taken as the first coefficient.
  readLineEnd(in);
  checkIoResult(program.io);
}

// The callback is optional, and calling an empty std::function would throw.
void tellStage(const Program& program, RunStage stage, const std::string& currents = {}) {
  if (program.settings.stageBegins) {
    program.settings.stageBegins(stage, currents);
  }
}

}  // namespace

void runMainStatements(Program& program) {
  tellStage(program, RunStage::askingForMode);
  askForMode(program);
  // Any other mode reads nothing and goes on with a and b as Program created them.
  if (program.mode == 1) {
    tellStage(program, RunStage::enteringCoefficients);
    readCoefficientsFromKeyboard(program);
  } else if (program.mode == 2) {
    tellStage(program, RunStage::readingCoefficientFile);
    readCoefficientsFromFile(program);
  }
  tellStage(program, RunStage::echoingSystem);
  echoSystem(program);
  tellStage(program, RunStage::waitingToSolve);
  // This is the wait for Enter between the echo and the solution.
  readLineEnd(program.input());
  checkIoResult(program.io);
  solveSystem(program.a, program.b, program.J);
  // Set before the drawing, so that a stop on the results screen still leaves the currents in the
  // run's outcome.
  program.solved = true;
  tellStage(program, RunStage::showingResults, currentsText(program.J, ", "));
  drawResultsScreen(program.graphics, program.graphicsVariables, program.settings.driverDirectory, program.J,
                    program.input());
}
