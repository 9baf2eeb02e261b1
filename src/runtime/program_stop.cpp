/*
 * Each stop throws a ProgramStop, and stopMessage later picks the text by which fields are set,
 * not by the exit code.
 */
#include "runtime/program_stop.h"

#include "runtime/integer_text.h"

void stopWithRuntimeError(std::uint16_t code, CodeLocation where) {
  throw ProgramStop{code, where, {}};
}

void stopProgram(int exitCode) { throw ProgramStop{exitCode, std::nullopt, {}}; }

void stopForOutsideReason(int exitCode, std::string reason) {
  throw ProgramStop{exitCode, std::nullopt, std::move(reason)};
}

std::string runtimeErrorMessage(std::uint16_t code, CodeLocation where) {
  // Short numbers are zero-padded, never cut: code 5 prints as 005.
  return "Runtime error " + formatDigits(code, 10, 3) + " at " + formatDigits(where.segment, 16, 4) + ":" +
         formatDigits(where.offset, 16, 4) + ".\r\n";
}

std::string stopMessage(const ProgramStop& stop) {
  if (stop.runtimeErrorAt) {
    // The code stopWithRuntimeError stored was 16 bits wide, so narrowing loses nothing.
    return runtimeErrorMessage(static_cast<std::uint16_t>(stop.exitCode), *stop.runtimeErrorAt);
  }
  if (!stop.reason.empty()) {
    return "mesh3: " + stop.reason + "\n";
  }
  // A stopProgram stop ends here, silent even when its exit code is nonzero.
  return {};
}
