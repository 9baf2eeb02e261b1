// Where a failing statement stands, as the run-time error message shows it.
//
// The message names a location as two groups of four hexadecimal digits.
// The first group identifies the source file (a 16-bit hash of its base name),
// the second is the line of the statement in that file. Every statement that can
// fail sits on a line of its own, so each has its own location, and the location
// stays the same from run to run of one build.
#pragma once

#include <cstdint>

#include "runtime/source_location.h"

struct CodeLocation {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

CodeLocation codeLocationOf(const std::source_location& where);
