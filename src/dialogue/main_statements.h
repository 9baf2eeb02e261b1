// The program's main statements, in order: the mode prompt, the coefficients
// from the keyboard (mode 1) or Coef.txt (mode 2) or neither, the echo, the
// wait for Enter, the solution and the results screen. One pass, no loop back;
// a run-time error leaves them through a ProgramStop.
#pragma once

#include "dialogue/program.h"

void runMainStatements(Program& program);
