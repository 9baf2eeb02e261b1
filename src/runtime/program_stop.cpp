/*
 * Each kind of stop fills different ProgramStop fields before throwing, and stopMessage later
 * picks the text by which are set; stopProgram sets neither location nor reason, so it ends
 * silently.
 */
#include "runtime/program_stop.h"

#include <cstdio>

void stopWithRuntimeError(std::uint16_t code, CodeLocation where) {
  throw ProgramStop{code, where, {}};
}

void stopProgram(int exitCode) { throw ProgramStop{exitCode, std::nullopt, {}}; }

void stopForOutsideReason(int exitCode, std::string reason) {
  throw ProgramStop{exitCode, std::nullopt, std::move(reason)};
}

std::string runtimeErrorMessage(std::uint16_t code, CodeLocation where) {
  // With four-digit addresses, even a five-digit code needs only 35 characters plus the
  // terminator.
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.\r\n", unsigned{code},
                unsigned{where.segment}, unsigned{where.offset});
  return text;
}

std::string stopMessage(const ProgramStop& stop) {
  if (stop.runtimeErrorAt) {
    // Narrowing loses nothing for stopWithRuntimeError's stops, whose exitCode began as 16 bits.
    return runtimeErrorMessage(static_cast<std::uint16_t>(stop.exitCode), *stop.runtimeErrorAt);
  }
  if (!stop.reason.empty()) {
    return "mesh3: " + stop.reason + "\n";
  }
  return {};
}
