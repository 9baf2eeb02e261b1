// Mode 2: the twelve numbers read from Coef.txt in the current directory,
// the nine matrix elements row by row, then the three right-hand sides,
// wherever they stand on the file's lines. Nothing is written to the console.
#pragma once

#include "dialogue/program.h"

void readCoefficientsFromFile(Program& program);
