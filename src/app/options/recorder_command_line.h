// The command line of mesh3-record:
//
//   mesh3-record [-f|--force] [--] OUTPUT_DIR [KEYS_FILE]
//   mesh3-record --help | --version
//
// An argument starting with '-' before "--" is an option, so a folder named
// like an option is never created by mistake.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "app/options/command_line.h"

struct RecorderCommandLine {
  std::string outputDirectory;
  // Absent: the keys come from standard input.
  std::optional<std::string> keysFile;
  // A folder that is not empty is recorded into, once what an earlier
  // recording left there is removed.
  bool force = false;
};

using ParsedRecorderCommandLine = std::variant<RecorderCommandLine, ImmediateAnswer>;

// The recorder passes the run's exit code on, and a run may end with 2, so
// its own usage errors end with a code no run ends with.
inline constexpr int recorderUsageExitCode = 64;

// builtManual: as for parseCommandLine (command_line.h).
ParsedRecorderCommandLine parseRecorderCommandLine(std::span<const char* const> arguments,
                                                   const std::filesystem::path& builtManual = {});
