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
readable, 73 OUTPUT_DIR not writable, or not empty without --force.

)";

ImmediateAnswer usageError(std::string_view problem) {
  return {"", usageErrorText(programName, problem), recorderUsageExitCode};
}

}  // namespace

ParsedRecorderCommandLine parseRecorderCommandLine(std::span<const char* const> arguments,
                                                   const std::filesystem::path& builtManual) {
  std::vector<std::string_view> operands;
  bool optionsEnded = false;
  bool force = false;
  for (const std::string_view argument : arguments) {
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-f" || argument == "--force") {
      force = true;
    } else if (argument == "-h" || argument == "--help") {
      return ImmediateAnswer{std::string(helpText) + manualLine(programName, builtManual), "", 0};
    } else if (argument == "-V" || argument == "--version") {
      return ImmediateAnswer{versionText(programName), "", 0};
    } else {
      return usageError("unknown option '" + std::string(argument) + "'");
    }
  }
  if (operands.empty()) {
    return usageError("missing OUTPUT_DIR");
  }
  if (operands.size() > 2) {
    return usageError("too many arguments: '" + std::string(operands[2]) + "'");
  }
  RecorderCommandLine commandLine{std::string(operands[0]), std::nullopt, force};
  if (operands.size() == 2) {
    commandLine.keysFile = std::string(operands[1]);
  }
  return commandLine;
}
