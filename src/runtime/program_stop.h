// The end of a run other than returning from runMainStatements.
//
// A stop never returns: it throws ProgramStop, which unwinds to main. main then
// closes the console, restores the terminal, writes the message (if any) to
// standard error and exits with the code. No exit() deep in the code, so tests
// can run whole programs in-process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/code_location.h"

struct ProgramStop {
  int exitCode = 0;
  // Set for a run-time error: where it happened.
  std::optional<CodeLocation> runtimeErrorAt;
  // Set for stops that are not the program's own (end of scripted input,
  // a signal, a lost display): one line saying why.
  std::string reason;
};

[[noreturn]] void stopWithRuntimeError(std::uint16_t code, CodeLocation where);
[[noreturn]] void stopProgram(int exitCode);
[[noreturn]] void stopForOutsideReason(int exitCode, std::string reason);

// "Runtime error 200 at 3A7C:002F." followed by CR LF.
std::string runtimeErrorMessage(std::uint16_t code, CodeLocation where);

// The text main writes to standard error for a stop: the run-time message,
// the outside reason, or nothing.
std::string stopMessage(const ProgramStop& stop);
