// mesh3-solve: the mesh equations of many files solved at once, as mode 2 of
// mesh3 solves Coef.txt, for a teacher's stack of exercises or a script:
//
//   mesh3-solve [--json] [--] FILE...
//
// One result per file, in the order given, each written as soon as it is
// known (solve_command_line.cpp's help says what a result holds). Exit codes:
// 0 every file solved, 1 a file stopped or the results could not be
// written, 2 wrong usage, 252 an internal failure (no memory).
#include <unistd.h>

#include <exception>
#include <string>
#include <variant>

#include "app/options/answer_output.h"
#include "app/solve/json_lines.h"
#include "app/solve/result_table.h"
#include "app/solve/results_output.h"
#include "app/solve/solve_command_line.h"
#include "app/solve/solved_file.h"
#include "platform/process/exit_codes.h"
#include "platform/process/installed_data.h"
#include "platform/process/write_all.h"

namespace {

constexpr int someFileStoppedExitCode = 1;
constexpr int writeErrorExitCode = 1;

int writeFailure(const ResultsOutput& output) {
  writeAll(STDERR_FILENO, output.failureMessage());
  return writeErrorExitCode;
}

int solveAll(const SolveCommandLine& commandLine, ResultsOutput& output) {
  if (!commandLine.json && !output.write(resultTableHeader())) {
    return writeFailure(output);
  }
  bool allSolved = true;
  for (const std::string& file : commandLine.files) {
    const SolvedFile result = solveFile(file);
    allSolved = allSolved && result.solved;
    if (!output.write(commandLine.json ? jsonLine(result) : resultTableRow(result))) {
      return writeFailure(output);
    }
  }
  return allSolved ? 0 : someFileStoppedExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  ResultsOutput output(STDOUT_FILENO);
  const ParsedSolveCommandLine parsed =
      parseSolveCommandLine(argumentsAfterProgramName(argc, argv), builtManualPage("mesh3-solve.1"));
  if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    return writeImmediateAnswer("mesh3-solve", *answer);
  }
  try {
    return solveAll(std::get<SolveCommandLine>(parsed), output);
  } catch (const std::exception& failure) {
    writeAll(STDERR_FILENO, "mesh3-solve: " + std::string(internalFailureReason) + failure.what() + "\n");
    return internalFailureExitCode;
  }
}
