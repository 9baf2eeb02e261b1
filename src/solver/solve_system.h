// The mesh equations a . J = b solved by Gaussian elimination without scaling,
// exchanging rows only where a pivot is exactly zero, then back substitution.
// Every step is one Real operation, in the order and with the operand order
// written in solve_system.cpp, so results match the old program to the bit.
//
// a and b are worked on in place (a ends upper-triangular). A zero pivot that
// no exchange can cure, or a zero a(3,3), stops the run with run-time error
// 200 at the division; an overflow with 205.
#pragma once

#include "runtime/real_arrays.h"

void solveSystem(Matrix3& a, Vector3& b, Vector3& J);
