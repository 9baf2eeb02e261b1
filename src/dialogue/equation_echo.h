// The system about to be solved, printed as three equations in J1, J2, J3:
// for the sample system "30J1 - 10J2 =  5;".
#pragma once

#include "dialogue/program.h"
#include "runtime/real_arrays.h"
#include "runtime/text_handle.h"

void echoSystem(Program& program);

// The same three lines, each ended by CR LF, on any handle open for writing.
void echoSystem(TextHandle& out, const Matrix3& a, const Vector3& b);
