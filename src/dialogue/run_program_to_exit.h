// One whole run of the program on a given stand-in PC, up to its exit: the
// console's start-up, the main statements, and the stop sequence that closes
// the console and gives the exit code and the message. main and the recorder
// both run the program this way; the tests run it in-process.
#pragma once

#include <string>

#include "platform/pc.h"
#include "screen/driver_directory.h"

struct ProgramSettings {
  // Searched first for the graphics driver file; empty: only the current
  // directory is searched.
  DriverDirectory driverDirectory;
};

struct RunOutcome {
  int exitCode = 0;
  // What goes to standard error once the console is closed: the run-time
  // error message, or a line saying why the run was cut short; often empty.
  std::string message;
  // Once the system is solved: the currents as the results screen writes
  // them (see currentsText); empty before.
  std::string currents = {};
};

RunOutcome runProgramToExit(Pc& pc, const ProgramSettings& settings);
