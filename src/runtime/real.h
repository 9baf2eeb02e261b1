// Real: the program's one number type and its arithmetic.
//
// Two families of operations:
//  - tryRealAdd etc. report a fault in their result and never stop the run;
//    the text forms use them, because there a fault only makes a token invalid.
//  - realAdd etc. stop the run with run-time error 200 (division by zero) or
//    205 (overflow) at the calling statement, whose location they capture.
//
// The operations are defined inline in their own headers, included here, so
// that a loop of arithmetic compiles into straight code; only the stop at a
// fault is out of line.
#pragma once

#include <cstdint>

#include "runtime/real_add.h"
#include "runtime/real_compare.h"
#include "runtime/real_divide.h"
#include "runtime/real_multiply.h"
#include "runtime/real_type.h"

// The same value as a Real, exact.
Real integerToReal(std::int32_t n);
