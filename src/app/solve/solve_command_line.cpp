/*
 * Turns the arguments into either a list of files to solve or an answer to print at once. The
 * shared operand parser does the splitting, guided by the description in solver; the checks that
 * follow concern only the FILE operands. They all run before any file is opened, so one bad
 * operand means that nothing is solved.
 */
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
  results could not be written; 2 wrong usage; 252 an internal failure.

)";

// The one description of the program that the parser and the usage errors share. A flag added to
// its list also needs a change where the flags are turned into json below.
const OperandProgram solver{programName, helpText, usageErrorExitCode, {"--json"}};

}  // namespace

ParsedSolveCommandLine parseSolveCommandLine(std::span<const char* const> arguments,
                                             const std::filesystem::path& builtManual) {
  auto parsed = parseOperandsAndFlags(arguments, solver, builtManual);
  // Here the parser has already settled the outcome, so the operands are not looked at.
  if (auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    return std::move(*answer);
  }
  const OperandsAndFlags& given = std::get<OperandsAndFlags>(parsed);
  if (given.operands.empty()) {
    return usageErrorAnswer(solver, "missing FILE");
  }
  if (std::find(given.operands.begin(), given.operands.end(), "") != given.operands.end()) {
    return usageErrorAnswer(solver, "an empty FILE name");
  }
  // Each file is read through a handle of its own, but "-" is the same descriptor every time: a
  // second one would start wherever the first one's reads had left the input.
  if (std::count(given.operands.begin(), given.operands.end(), standardInputName) > 1) {
    return usageErrorAnswer(solver, "standard input ('-') given more than once");
  }
  // With --json as the sole flag in solver's list, any flag given means JSON.
  return SolveCommandLine{!given.flags.empty(), {given.operands.begin(), given.operands.end()}};
}
