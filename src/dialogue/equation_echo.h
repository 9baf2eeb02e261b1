// The system about to be solved, printed as three equations in J1, J2, J3:
// for the sample system "30J1 - 10J2 =  5;".
#pragma once

#include "dialogue/program.h"

void echoSystem(Program& program);
