// The stop an action ends in, for tests of the run-time errors and the
// graphics guard; a failure of the test when the action returns instead.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "runtime/program_stop.h"

inline ProgramStop stopOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramStop& stop) {
    return stop;
  }
  ADD_FAILURE() << "the action did not stop the program";
  return {};
}
