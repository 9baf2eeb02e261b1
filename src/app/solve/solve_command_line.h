// The command line of mesh3-solve:
//
//   mesh3-solve [--json] [--] FILE...
//   mesh3-solve --help | --version
//
// "-" as a FILE is standard input, at most once; "--" ends the options, so
// that a file named like an option can be given.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/options/command_line.h"

inline constexpr std::string_view standardInputName = "-";

struct SolveCommandLine {
  bool json = false;  // one JSON object per line instead of the table
  std::vector<std::string> files;
};

using ParsedSolveCommandLine = std::variant<SolveCommandLine, ImmediateAnswer>;

// builtManual: as for parseCommandLine (command_line.h).
ParsedSolveCommandLine parseSolveCommandLine(std::span<const char* const> arguments,
                                             const std::filesystem::path& builtManual = {});
