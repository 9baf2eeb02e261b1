/*
 * Turns arguments into either settings for a run or a finished answer with its texts and exit
 * code; nothing here prints or exits. Two parsers share the text builders: one for mesh3's own
 * options, and a table-driven one for programs that take operands, which are described by an
 * OperandProgram. Both read from left to right and return at the first argument that settles the
 * matter, so the order of arguments decides which answer wins. Help is assembled from the
 * program's text, then the manual line, then the contact lines.
 */
#include "app/options/command_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "program_version.h"

namespace {

// Ends with an empty line because manualLine and contactLines are appended directly after it, and
// the gap sets them apart from the exit codes.
constexpr std::string_view helpText =
    R"(Usage: mesh3 [OPTION]...
Solve the three mesh equations of a fixed direct-current circuit (six
resistors, two sources). The coefficients are typed at the keyboard or read
from Coef.txt in the current directory; the equations are echoed, Enter goes
on, and the three mesh currents are shown on a 640x480 results screen, which
Enter closes. The dialogue is in Russian.

Options:
      --screen=WHERE  where the results screen appears:
                        auto      a window on a local desktop, else inline
                                  in the terminal where it shows pictures
                                  (the default)
                        window    a desktop window
                        terminal  inline in the terminal, as a picture
                        none      nowhere (the graphics start fails)
      --window        the whole PC in one window: the dialogue and the
                      results screen
  -h, --help          show this help and exit
  -V, --version       show the version and exit

Environment:
  MESH3_SCREEN        the --screen choice when the option is not given
  NO_COLOR            when not empty: no colours on the terminal
  TERM                dumb: plain text without escape sequences

Files:
  Coef.txt            the twelve numbers of mode 2: a[1,1]..a[3,3] row by
                      row, then b[1]..b[3]
  EGAVGA.BGI          the graphics driver, from the installed data directory,
                      else from the current directory

Exit status:
  0 the run ended normally; 1 no results screen could be shown (or this
  help or the version could not be written); 2 no Coef.txt (or a wrong
  option); 3, 4, 5 and 150-162 Coef.txt could not be read; 106 a number
  could not be read; 200 the system has no unique solution; 205 a result
  is too large; 69 --window found no desktop to open its window on; 252
  an internal failure; 253 the display of the window went away; 254 the
  piped input ended too early; 255 stopped with Ctrl-C or SIGINT; 129,
  141, 143 stopped by SIGHUP, SIGPIPE, SIGTERM.
  A run-time error is explained in a line on standard error.

)";

constexpr std::string_view screenOption = "--screen";

struct ScreenChoiceName {
  std::string_view name;
  ScreenChoice choice;
};

// The accepted spellings. The help text and the two messages about the value in parseCommandLine
// list them by hand, so a new entry has to be added there too.
constexpr std::array<ScreenChoiceName, 4> screenChoiceNames{{
    {"auto", ScreenChoice::automatic},
    {"window", ScreenChoice::window},
    {"terminal", ScreenChoice::terminal},
    {"none", ScreenChoice::none},
}};

// The match is exact and case-sensitive. An empty name matches no entry, so "--screen=" ends as a
// usage error instead of falling back to the default.
std::optional<ScreenChoice> screenChoiceNamed(std::string_view name) {
  for (const ScreenChoiceName& entry : screenChoiceNames) {
    if (entry.name == name) {
      return entry.choice;
    }
  }
  return std::nullopt;
}

ImmediateAnswer usageError(std::string_view problem) {
  return {"", usageErrorText("mesh3", problem), usageErrorExitCode};
}

}  // namespace

std::string quoted(std::string_view text) {
  // Appended piece by piece: GCC 12 at -O3 takes "'" + std::string for an
  // overlapping copy (a false -Wrestrict).
  std::string result(1, '\'');
  result.append(text);
  result += '\'';
  return result;
}

// An empty path is the sign of an installed program, and only the plain man command is then named.
std::string manualLine(std::string_view programName, const std::filesystem::path& builtManual) {
  const std::string installed = "man " + std::string(programName);
  if (builtManual.empty()) {
    return "The manual: " + installed + "\n";
  }
  return "The manual: " + installed + " (installed), or man -l " + builtManual.string() + " (this build)\n";
}

std::string versionText(std::string_view programName) {
  return std::string(programName) + " " + programVersion + "\nCopyright (C) " + programCopyright +
         "\nLicense MIT: <https://spdx.org/licenses/MIT.html>\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string contactLines(std::string_view bugReports, std::string_view homePage) {
  std::string lines;
  if (!bugReports.empty()) {
    lines += "Report bugs to: <" + std::string(bugReports) + ">\n";
  }
  if (!homePage.empty()) {
    lines += "mesh3 home page: <" + std::string(homePage) + ">\n";
  }
  return lines;
}

std::string helpAnswerText(std::string_view help) {
  return std::string(help) + contactLines(programBugReports, programHomePage);
}

std::string usageErrorText(std::string_view programName, std::string_view problem) {
  const std::string name(programName);
  return name + ": " + std::string(problem) + "\nTry '" + name + " --help' for more information.\n";
}

ImmediateAnswer usageErrorAnswer(const OperandProgram& program, std::string_view problem) {
  return {"", usageErrorText(program.name, problem), program.usageExitCode};
}

// The operands and flags in the result are views of the argument text, not copies, so that text
// has to outlive the result. For example, "-f out -- -x" with "-f" among the program's flags gives
// the flag "-f" and the operands "out" and "-x".
std::variant<OperandsAndFlags, ImmediateAnswer> parseOperandsAndFlags(std::span<const char* const> arguments,
                                                                      const OperandProgram& program,
                                                                      const std::filesystem::path& builtManual) {
  OperandsAndFlags parsed;
  bool optionsEnded = false;
  for (const std::string_view argument : arguments) {
    // This test comes first so that everything after "--" is an operand, even "--help" or a second
    // "--". An empty argument does not start with '-' and is an operand as well.
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      parsed.operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      // Returning here leaves the later arguments unread: "--help --bad" shows the help, while
      // "--bad --help" is a usage error.
      return ImmediateAnswer{helpAnswerText(std::string(program.helpText) + manualLine(program.name, builtManual)), "",
                             0};
    } else if (argument == "-V" || argument == "--version") {
      return ImmediateAnswer{versionText(program.name), "", 0};
    } else if (std::find(program.flags.begin(), program.flags.end(), argument) != program.flags.end()) {
      // Kept in the order given, repeats included; what a flag means is left to the caller.
      parsed.flags.push_back(argument);
    } else {
      return usageErrorAnswer(program, "unknown option " + quoted(argument));
    }
  }
  return parsed;
}

// Screen choices are only collected in the loop and checked after it. The environment's value is
// stored first, so an option simply replaces it, and a later option replaces an earlier one.
ParsedCommandLine parseCommandLine(std::span<const char* const> arguments, const char* screenVariable,
                                   const std::filesystem::path& builtManual) {
  CommandLine commandLine;
  std::optional<std::string_view> screenName;
  // Travels with screenName, so that an invalid value is blamed on the place it came from. Both
  // have to be set together.
  std::string_view screenSource = "MESH3_SCREEN";
  if (screenVariable != nullptr && *screenVariable != '\0') {
    screenName = screenVariable;
  }
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (argument == "--") {
      // mesh3 takes no operands: after the end of the options only a
      // mistake can follow.
      if (index + 1 < arguments.size()) {
        // Names only the first argument after "--"; a "--" at the very end is accepted and changes
        // nothing.
        return usageError("unexpected argument " + quoted(arguments[index + 1]));
      }
      break;
    }
    if (argument == "-h" || argument == "--help") {
      return ImmediateAnswer{helpAnswerText(std::string(helpText) + manualLine("mesh3", builtManual)), "", 0};
    }
    if (argument == "-V" || argument == "--version") {
      return ImmediateAnswer{versionText("mesh3"), "", 0};
    }
    if (argument == "--window") {
      commandLine.wholePcInWindow = true;
    } else if (argument == screenOption) {
      // Checked before the index moves on, since "--screen" as the last argument has no value to
      // read.
      if (index + 1 == arguments.size()) {
        return usageError("option '--screen' needs a value: auto, window, terminal or none");
      }
      // The increment consumes the value, so the loop does not look at it as an option. "--screen
      // --help" therefore takes "--help" as the value and fails the check below instead of showing
      // the help.
      screenName = arguments[++index];
      screenSource = screenOption;
    } else if (argument.starts_with("--screen=")) {
      // Skips the option name and its equals sign: "--screen" has 8 characters, so "--screen=none"
      // is cut at 9 and leaves "none".
      screenName = argument.substr(screenOption.size() + 1);
      screenSource = screenOption;
    } else if (argument.starts_with("-") && argument != "-") {
      // A lone "-" is left to the next branch, which reports it as an unexpected argument, not as
      // an option.
      return usageError("unknown option " + quoted(argument));
    } else {
      return usageError("unexpected argument " + quoted(argument));
    }
  }
  // Only the surviving value is checked: "--screen=bad --screen=none" is accepted, and a wrong
  // MESH3_SCREEN does no harm when an option overrides it. Checking after the loop also lets help
  // and version be answered despite a bad value. With no value at all, the default of CommandLine
  // stays.
  if (screenName) {
    const std::optional<ScreenChoice> choice = screenChoiceNamed(*screenName);
    if (!choice) {
      return usageError("invalid " + std::string(screenSource) + " value " + quoted(*screenName) +
                        ": auto, window, terminal or none");
    }
    commandLine.screen = *choice;
  }
  return commandLine;
}
