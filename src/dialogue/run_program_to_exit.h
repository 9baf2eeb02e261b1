// One whole run of the program on a given stand-in PC, up to its exit: the
// console's start-up, the main statements, and the stop sequence that closes
// the console and gives the exit code and the message. main and the recorder
// both run the program this way; the tests run it in-process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/pc.h"
#include "screen/driver_directory.h"

// Where the run stands, for a host that tells its user what the program
// waits for (the web page's status line).
enum class RunStage : std::uint8_t {
  askingForMode,           // the mode prompt: 1 or 2, then Enter
  enteringCoefficients,    // mode 1: the a[i,j] and b[j] prompts
  readingCoefficientFile,  // mode 2: Coef.txt is read
  echoingSystem,           // the three equations are being written
  waitingToSolve,          // the equations are echoed; Enter solves them
  showingResults,          // the results screen; Enter ends the run
};

struct ProgramSettings {
  // Searched first for the graphics driver file; empty: only the current
  // directory is searched.
  DriverDirectory driverDirectory;
  // Told as each stage begins; with showingResults `currents` holds the
  // three texts the results screen draws, joined by ", " (empty before).
  // Nobody listens when it is empty.
  std::function<void(RunStage stage, const std::string& currents)> stageBegins = {};
};

struct RunOutcome {
  int exitCode = 0;
  // What goes to standard error once the console is closed: the run-time
  // error message, or a line saying why the run was cut short; often empty.
  std::string message;
  // Once the system is solved: the currents as the results screen writes
  // them (see currentsText); empty before.
  std::string currents = {};
  // The line in plain words at the end of `message`, without its line end;
  // empty for a stop that has none (see explainStop).
  std::string explanation = {};
};

RunOutcome runProgramToExit(Pc& pc, const ProgramSettings& settings);
