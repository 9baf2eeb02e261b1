// Mode 2: the twelve numbers read from Coef.txt in the current directory,
// the nine matrix elements row by row, then the three right-hand sides,
// wherever they stand on the file's lines. Nothing is written to the console.
//
// The reads themselves work on any text handle open for reading, so that the
// batch program reads the files it is given exactly as mode 2 reads Coef.txt.
#pragma once

#include <string_view>

#include "dialogue/program.h"
#include "runtime/real_arrays.h"
#include "runtime/text_handle.h"

inline constexpr std::string_view coefficientFileName = "Coef.txt";

void readCoefficientsFromFile(Program& program);

// Bound to the name, opened, read and closed; a failure stops the run with
// its run-time error, as for Coef.txt.
void readCoefficientFile(TextHandle& file, std::string_view name, Matrix3& a, Vector3& b);

// From a handle just opened for reading: the twelve numbers, then the close.
void readCoefficientsFromOpenFile(TextHandle& file, Matrix3& a, Vector3& b);
