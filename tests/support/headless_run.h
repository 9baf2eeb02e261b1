// Runs the whole program in-process on a headless PC and keeps what the text
// screen showed at the end, for the dialogue tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/run_program_to_exit.h"
#include "support/headless_pc.h"

struct HeadlessRun {
  int exitCode = 0;
  std::string message;            // what main would write to standard error
  std::vector<std::string> rows;  // the text screen's rows, CP866, trailing blanks dropped
};

inline HeadlessRun runHeadless(std::string_view keys, const std::string& driverDirectory = "/nonexistent") {
  HeadlessPc pc(keys);
  const RunOutcome outcome = runProgramToExit(pc.pc, ProgramSettings{driverDirectory});
  HeadlessRun run{outcome.exitCode, outcome.message, {}};
  for (int row = 0; row < pc.screen.usedRows(); ++row) {
    run.rows.push_back(pc.screen.rowText(row));
  }
  return run;
}
