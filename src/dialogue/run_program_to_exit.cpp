/*
 * Runs the program once and turns its end, normal or by a thrown stop, into a RunOutcome. Both
 * ways go through the same closing steps.
 */
#include "dialogue/run_program_to_exit.h"

#include "dialogue/program.h"
#include "dialogue/main_statements.h"
#include "dialogue/stop_explanation.h"
#include "runtime/program_stop.h"
#include "screen/results_screen.h"

RunOutcome runProgramToExit(Pc& pc, const ProgramSettings& settings) {
  Program program(pc, settings);
  // Keeps its default value when the statements run to their end.
  ProgramStop stop;
  try {
    program.console.startConsole();
    runMainStatements(program);
  } catch (const ProgramStop& thrown) {
    stop = thrown;
  }
  program.console.closeConsole();
  StopContext context;
  // Also true with mode still 0, when the run stopped before a mode was read.
  if (program.mode != 1 && program.mode != 2) {
    context.modeWithoutCoefficients = program.mode;
  }
  const std::string explanation = explainStop(stop, program.io, context);
  // The message keeps the explanation's final line end; the separate copy drops it.
  return {stop.exitCode, stopMessage(stop) + explanation,
          program.solved ? currentsText(program.J) : std::string(),
          explanation.empty() ? std::string() : explanation.substr(0, explanation.size() - 1)};
}
