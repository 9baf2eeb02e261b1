// The stopping forms of the Real operations: a fault ends the run with its
// run-time error at the calling statement.
#include "runtime/program_stop.h"
#include "runtime/real.h"

namespace {

Real valueOrStop(RealOutcome outcome, const std::source_location& where) {
  if (outcome.fault != RealFault::none) {
    stopWithRuntimeError(static_cast<std::uint16_t>(outcome.fault), codeLocationOf(where));
  }
  return outcome.value;
}

}  // namespace

Real realAdd(Real a, Real b, std::source_location where) {
  return valueOrStop(tryRealAdd(a, b), where);
}

Real realSubtract(Real a, Real b, std::source_location where) {
  return valueOrStop(tryRealSubtract(a, b), where);
}

Real realMultiply(Real a, Real b, std::source_location where) {
  return valueOrStop(tryRealMultiply(a, b), where);
}

Real realDivide(Real a, Real b, std::source_location where) {
  return valueOrStop(tryRealDivide(a, b), where);
}
