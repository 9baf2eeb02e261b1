/*
 * Builds the recorder's settings on top of parseOperandsAndFlags, which sorts the arguments and
 * answers help, version and unknown options. What remains here is to check the number of operands
 * and give each its meaning by position. The settings hold their own strings, so they do not
 * depend on the argument text.
 */
#include "app/options/recorder_command_line.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view programName = "mesh3-record";

constexpr std::string_view helpText =
    R"(Usage: mesh3-record [--] OUTPUT_DIR [KEYS_FILE]
Run mesh3 on an in-memory screen and keyboard and keep every screen the user
would have seen. The keys are the bytes of KEYS_FILE, or of standard input
without it; CR, LF and CR LF are each one Enter. The run happens in the
current directory, so a Coef.txt there is read.

Into OUTPUT_DIR (created if need be, else empty) go, numbered in order: the
text screen as text-NNN.txt (UTF-8) and text-NNN.png (the PC's text mode) at
each wait for a line in text mode, the results screen as screen-NNN.png at
each wait in graphics mode, and the screen once more after the run.

Options:
  -f, --force    record into a folder that is not empty: first remove the
                 text-NNN.* and screen-NNN.png an earlier recording left
                 there (nothing else)
  -h, --help     show this help and exit
  -V, --version  show the version and exit

Exit status: the run's own (see mesh3(1)); 64 wrong usage, 66 the keys not
readable, 73 OUTPUT_DIR not writable, or not empty without --force; 1 also
when this help or the version could not be written.

)";

// Both entries are spellings of one flag, and the parser below relies on that.
const OperandProgram recorder{programName, helpText, recorderUsageExitCode, {"-f", "--force"}};

}  // namespace

ParsedRecorderCommandLine parseRecorderCommandLine(std::span<const char* const> arguments,
                                                   const std::filesystem::path& builtManual) {
  auto parsed = parseOperandsAndFlags(arguments, recorder, builtManual);
  // The pointer is not const, so the move takes over the answer's strings instead of copying them.
  if (auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
    return std::move(*answer);
  }
  const OperandsAndFlags& given = std::get<OperandsAndFlags>(parsed);
  const std::vector<std::string_view>& operands = given.operands;
  if (operands.empty()) {
    return usageErrorAnswer(recorder, "missing OUTPUT_DIR");
  }
  if (operands.size() > 2) {
    // Index 2 is the first operand too many: "out keys extra" names 'extra'.
    return usageErrorAnswer(recorder, "too many arguments: " + quoted(operands[2]));
  }
  // A non-empty flag list means force, whichever spelling was given and however often. A flag with
  // another meaning would need a test by name here.
  RecorderCommandLine commandLine{std::string(operands[0]), std::nullopt, !given.flags.empty()};
  if (operands.size() == 2) {
    commandLine.keysFile = std::string(operands[1]);
  }
  return commandLine;
}
