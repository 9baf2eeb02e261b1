// One whole run of the program on a given stand-in PC: start-up, runProgram
// and the stop sequence. main and the recorder both run the program this way;
// the tests run it in-process.
#pragma once

#include <string>

#include "platform/video_adapter.h"

struct ProgramSettings {
  // The directory searched first for the graphics driver file.
  std::string driverDirectory;
};

struct RunOutcome {
  int exitCode = 0;
  // What goes to standard error once the console is closed: the run-time
  // error message, or a line saying why the run was cut short; often empty.
  std::string message;
};

RunOutcome runWholeProgram(Pc& pc, const ProgramSettings& settings);
