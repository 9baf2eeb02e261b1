#include "app/solve/solve_command_line.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view programName = "mesh3-solve";

constexpr std::string_view helpText =
    R"(Usage: mesh3-solve [--json] [--] FILE...
Solve the mesh equations of each FILE as mesh3 does with Coef.txt in mode 2,
without the dialogue and without the results screen, and write one result per
file: the name, the three equations as mesh3 echoes them, and the three mesh
currents with two decimals (as on the results screen) and with all twelve
digits of the six-byte reals; or, for a file that stops the run, the run-time
error code and its explanation. FILE - is standard input.

The results are a table of tab-separated values under a header line; a
backslash, a tab, a line feed and a carriage return inside a value are
written \\, \t, \n and \r.

Options:
      --json         one JSON object per line, no header
  -h, --help         show this help and exit
  -V, --version      show the version and exit

Exit status:
  0 every file was solved; 1 a file stopped with a run-time error, or the
  results could not be written; 2 wrong usage.

The manual: man mesh3-solve
)";

ImmediateAnswer usageError(std::string_view problem) {
  return {"", usageErrorText(programName, problem), usageErrorExitCode};
}

}  // namespace

ParsedSolveCommandLine parseSolveCommandLine(std::span<const char* const> arguments) {
  SolveCommandLine commandLine;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    if (optionsEnded || argument == standardInputName || !argument.starts_with("-")) {
      if (argument.empty()) {
        return usageError("an empty FILE name");
      }
      commandLine.files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--json") {
      commandLine.json = true;
    } else if (argument == "-h" || argument == "--help") {
      return ImmediateAnswer{std::string(helpText), "", 0};
    } else if (argument == "-V" || argument == "--version") {
      return ImmediateAnswer{versionText(programName), "", 0};
    } else {
      return usageError("unknown option '" + std::string(argument) + "'");
    }
  }
  if (commandLine.files.empty()) {
    return usageError("missing FILE");
  }
  if (std::count(commandLine.files.begin(), commandLine.files.end(), standardInputName) > 1) {
    return usageError("standard input ('-') given more than once");
  }
  return commandLine;
}
