// Mode 1: the twelve numbers typed at the console, each after its prompt.
#pragma once

#include "dialogue/program.h"

void readCoefficientsFromKeyboard(Program& program);
