// The command line of mesh3 (and the shared part of mesh3-record's): what the
// arguments and the environment ask for, decided before anything touches the
// terminal.
//
//   const ParsedCommandLine parsed = parseCommandLine(arguments, std::getenv("MESH3_SCREEN"));
//   if (const auto* answer = std::get_if<ImmediateAnswer>(&parsed)) {
//     write answer->output to stdout, answer->errorOutput to stderr,
//     return answer->exitCode;
//   }
//   const CommandLine& commandLine = std::get<CommandLine>(parsed);
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Where the results screen is shown.
enum class ScreenChoice : std::uint8_t {
  automatic,  // decided by what the session can show
  window,     // a desktop window
  terminal,   // inline in the terminal, as a picture
  none,       // nowhere: the graphics start fails as on a PC without graphics
};

// The choices of a run that goes ahead.
struct CommandLine {
  ScreenChoice screen = ScreenChoice::automatic;
  // The whole PC, text screen and results screen, in one window.
  bool wholePcInWindow = false;
};

// What is printed instead of a run (help, version, a usage error), and the
// exit code to end with.
struct ImmediateAnswer {
  std::string output;
  std::string errorOutput;
  int exitCode = 0;
};

using ParsedCommandLine = std::variant<CommandLine, ImmediateAnswer>;

inline constexpr int usageErrorExitCode = 2;

// argv without argv[0] (an empty list when even that is missing).
inline std::span<const char* const> argumentsAfterProgramName(int argc, char** argv) {
  const std::span<const char* const> all(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  return all.empty() ? all : all.subspan(1);
}

// arguments: argv without argv[0]. screenVariable: the value of MESH3_SCREEN,
// or null when it is not set; the option wins over it, and an empty value
// counts as unset. builtManual: the manual page of the build tree the
// program runs from, for the help's last line; empty for an installed one.
ParsedCommandLine parseCommandLine(std::span<const char* const> arguments, const char* screenVariable,
                                   const std::filesystem::path& builtManual = {});

// The help's last line: "The manual: man PROGRAM", and where the program
// runs from its build tree, how to read the page built there.
std::string manualLine(std::string_view programName, const std::filesystem::path& builtManual);

// The command line of a program that takes operands and a few flags
// (mesh3-record, mesh3-solve): an argument starting with '-' before "--" is
// an option, "-" is an operand; -h, --help, -V and --version are answered at
// once, and an option that is none of those nor one of the program's flags
// is a usage error.
struct OperandProgram {
  std::string_view name;
  std::string_view helpText;  // without its last line, the manual's (manualLine)
  int usageExitCode;
  std::vector<std::string_view> flags;
};

struct OperandsAndFlags {
  std::vector<std::string_view> operands;
  std::vector<std::string_view> flags;  // the program's flags that were given
};

// builtManual: as for parseCommandLine.
std::variant<OperandsAndFlags, ImmediateAnswer> parseOperandsAndFlags(std::span<const char* const> arguments,
                                                                      const OperandProgram& program,
                                                                      const std::filesystem::path& builtManual = {});

// A usage error of the program: its line and the hint, on standard error.
ImmediateAnswer usageErrorAnswer(const OperandProgram& program, std::string_view problem);

// The answer to --version of the programs: "NAME VERSION", the copyright
// and the licence.
std::string versionText(std::string_view programName);

// A program's --help: its own text, then where bugs are reported and the
// home page, each only where the build names one.
std::string helpAnswerText(std::string_view help);

// The lines of those two addresses, each left out while it is empty.
std::string contactLines(std::string_view bugReports, std::string_view homePage);

// 'TEXT', for naming an argument in a usage error.
std::string quoted(std::string_view text);

// The one line for a mistake and the hint that follows it:
// "NAME: PROBLEM" and "Try 'NAME --help' for more information."
std::string usageErrorText(std::string_view programName, std::string_view problem);
