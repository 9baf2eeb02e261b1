/*
 * Runs the program once from console start to close, turning a ProgramStop thrown on the way into
 * an exit code and message.
 */
#include "dialogue/program_run.h"

#include "dialogue/program.h"
#include "dialogue/run_program.h"
#include "runtime/program_stop.h"

RunOutcome runWholeProgram(Pc& pc, const ProgramSettings& settings) {
  Program program(pc, settings);
  ProgramStop stop;
  try {
    program.console.startConsole();
    runProgram(program);
  } catch (const ProgramStop& thrown) {
    stop = thrown;
  }
  program.console.closeConsole();
  return {stop.exitCode, stopMessage(stop)};
}
