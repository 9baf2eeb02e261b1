// The command lines of mesh3, mesh3-record and mesh3-solve through the real programs on a
// terminal: what each answer writes to standard output and standard error,
// the exit code, that the terminal is left exactly as it was (no byte but the
// answer, the same settings), and that nothing is created on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process/piped_run.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

// Each row of a table becomes one test that starts a program on a pseudo-terminal in an empty
// scratch directory, waits for its end and then checks the exit code, both output streams, the
// terminal settings and the directory. Standard error is kept apart from what the terminal
// receives, so a message on the wrong stream fails its row. Three separate tests cover what the
// table cannot: the words the mesh3 help must contain, the last line of each help inside and
// outside the build tree, and valid options that lead on into the dialogue.
struct CommandLineCase {
  // Becomes the last part of the googletest name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  std::string name;
  std::string program;
  std::vector<std::string> arguments;
  std::vector<std::string> extraEnvironment;
  // Written with plain line feeds. Empty means that nothing at all may be written, not that any
  // output will do.
  std::string outputStart;  // the start of standard output (the terminal)
  std::string errorOutput;  // all of standard error
  int exitCode;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the row as raw bytes.
void PrintTo(const CommandLineCase& run, std::ostream* out) { *out << run.name; }

// These strings must stay above the table: its rows are built from them during start-up, in the
// order of definition within the file.
const std::string version = MESH3_VERSION;
const std::string mesh3Hint = "Try 'mesh3 --help' for more information.\n";
const std::string recorderHint = "Try 'mesh3-record --help' for more information.\n";
const std::string solveHint = "Try 'mesh3-solve --help' for more information.\n";

// A wrong command line ends with 2 in mesh3 and mesh3-solve but with 64 in mesh3-record. In the
// last row "--" makes "--json" a file name, so the table output starts: the name, ten tabs that
// step over nine empty columns, then error 2 in the eleventh column and the explanation in the
// twelfth.
const CommandLineCase cases[] = {
    {"Help", MESH3_PROGRAM, {"--help"}, {}, "Usage: mesh3 [OPTION]...\n", "", 0},
    {"ShortHelp", MESH3_PROGRAM, {"-h"}, {}, "Usage: mesh3 [OPTION]...\n", "", 0},
    {"HelpAfterValidOptions", MESH3_PROGRAM, {"--screen=none", "--window", "--help"}, {}, "Usage: mesh3", "", 0},
    {"Version", MESH3_PROGRAM, {"--version"}, {}, "mesh3 " + version + "\nCopyright (C) ", "", 0},
    {"ShortVersion", MESH3_PROGRAM, {"-V"}, {}, "mesh3 " + version + "\nCopyright (C) ", "", 0},
    {"UnknownOption", MESH3_PROGRAM, {"--colour"}, {}, "", "mesh3: unknown option '--colour'\n" + mesh3Hint, 2},
    {"WindowWithoutADesktop", MESH3_PROGRAM, {"--window"}, {}, "",
     "mesh3: --window: no desktop to open the window on\n", 69},
    {"UnknownShortOption", MESH3_PROGRAM, {"-x"}, {}, "", "mesh3: unknown option '-x'\n" + mesh3Hint, 2},
    {"UnexpectedArgument", MESH3_PROGRAM, {"Coef.txt"}, {}, "",
     "mesh3: unexpected argument 'Coef.txt'\n" + mesh3Hint, 2},
    {"OptionAfterTheEndOfOptions", MESH3_PROGRAM, {"--", "--help"}, {}, "",
     "mesh3: unexpected argument '--help'\n" + mesh3Hint, 2},
    {"ScreenWithoutValue", MESH3_PROGRAM, {"--screen"}, {}, "",
     "mesh3: option '--screen' needs a value: auto, window, terminal or none\n" + mesh3Hint, 2},
    {"ScreenWithWrongValue", MESH3_PROGRAM, {"--screen=sixel"}, {}, "",
     "mesh3: invalid --screen value 'sixel': auto, window, terminal or none\n" + mesh3Hint, 2},
    {"ScreenVariableWithWrongValue", MESH3_PROGRAM, {}, {"MESH3_SCREEN=tv"}, "",
     "mesh3: invalid MESH3_SCREEN value 'tv': auto, window, terminal or none\n" + mesh3Hint, 2},
    {"ScreenOptionWinsOverAWrongVariable", MESH3_PROGRAM, {"--screen", "none", "-V"}, {"MESH3_SCREEN=tv"},
     "mesh3 " + version + "\n", "", 0},
    {"RecorderHelp", MESH3_RECORD, {"--help"}, {}, "Usage: mesh3-record [--] OUTPUT_DIR [KEYS_FILE]\n", "", 0},
    {"RecorderShortHelp", MESH3_RECORD, {"-h", "out"}, {}, "Usage: mesh3-record", "", 0},
    {"RecorderVersion", MESH3_RECORD, {"-V"}, {}, "mesh3-record " + version + "\nCopyright (C) ", "", 0},
    {"RecorderUnknownOption", MESH3_RECORD, {"out", "--keys"}, {}, "",
     "mesh3-record: unknown option '--keys'\n" + recorderHint, 64},
    {"RecorderWithoutFolder", MESH3_RECORD, {}, {}, "", "mesh3-record: missing OUTPUT_DIR\n" + recorderHint, 64},
    {"RecorderWithTooManyArguments", MESH3_RECORD, {"out", "keys", "more"}, {}, "",
     "mesh3-record: too many arguments: 'more'\n" + recorderHint, 64},
    {"SolveHelp", MESH3_SOLVE, {"--json", "--help"}, {}, "Usage: mesh3-solve [--json] [--] FILE...\n", "", 0},
    {"SolveShortHelp", MESH3_SOLVE, {"-h", "missing.txt"}, {}, "Usage: mesh3-solve", "", 0},
    {"SolveVersion", MESH3_SOLVE, {"-V"}, {}, "mesh3-solve " + version + "\n", "", 0},
    {"SolveWithoutFile", MESH3_SOLVE, {"--json"}, {}, "", "mesh3-solve: missing FILE\n" + solveHint, 2},
    {"SolveUnknownOption", MESH3_SOLVE, {"--csv", "a.txt"}, {}, "",
     "mesh3-solve: unknown option '--csv'\n" + solveHint, 2},
    {"SolveStandardInputTwice", MESH3_SOLVE, {"-", "-"}, {}, "",
     "mesh3-solve: standard input ('-') given more than once\n" + solveHint, 2},
    {"SolveOptionAfterTheEnd", MESH3_SOLVE, {"--", "--json"}, {},
     "file\tequation1\tequation2\tequation3\tJ1\tJ2\tJ3\tJ1_precise\tJ2_precise\tJ3_precise\terror\t"
     "explanation\n--json\t\t\t\t\t\t\t\t\t\t2\t--json was not found in ",
     "", 1},
};

// The terminal turns each line end of the output into CR LF.
std::string asShownOnTheTerminal(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    // "a\nb" becomes "a\r\nb", as the terminal driver writes it.
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

class CommandLineAnswer : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineAnswer, IsWrittenWithoutTouchingTheTerminal) {
  const CommandLineCase& run = GetParam();
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.program = run.program;
  options.launch.arguments = run.arguments;
  // Appended rather than assigned, so a row adds its own variables and keeps those the terminal
  // run already has.
  options.launch.environment.insert(options.launch.environment.end(), run.extraEnvironment.begin(),
                                    run.extraEnvironment.end());
  PtySession session(options);

  // Waiting comes first, because the output and the settings compared below are final only once
  // the program has ended.
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(run.exitCode));
  const std::string& output = session.rawOutput();
  EXPECT_TRUE(output.starts_with(asShownOnTheTerminal(run.outputStart))) << visibleTail(output, 200);
  // Every text starts with an empty string, so the check above passes for any output when the row
  // expects none. This one closes that gap: the two must be empty together or filled together.
  EXPECT_EQ(run.outputStart.empty(), output.empty()) << visibleTail(output, 200);
  // Searches the whole output, so a colour or cursor sequence after the compared start is caught
  // too.
  EXPECT_EQ(output.find('\x1b'), std::string::npos) << "an escape sequence: " << visibleTail(output, 200);
  EXPECT_EQ(session.errorOutput(), run.errorOutput);
  // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(session.settingsAfterExit().has_value());
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
  EXPECT_EQ(session.sttyAfterExit(), session.sttyBeforeStart());
  EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << "the answer created a file";
}

// The first row runs as Programs/CommandLineAnswer.IsWrittenWithoutTouchingTheTerminal/Help.
INSTANTIATE_TEST_SUITE_P(Programs, CommandLineAnswer, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// Every option the help names is one the program takes, and the other way
// round for the ones a user types most.
TEST(CommandLineHelp, NamesEveryOptionAndVariable) {
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.arguments = {"--help"};
  PtySession session(options);
  ASSERT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
  for (const char* named : {"--screen=WHERE", "auto", "window", "terminal", "none", "--window", "-h, --help",
                            "-V, --version", "MESH3_SCREEN", "NO_COLOR", "TERM", "Coef.txt", "EGAVGA.BGI",
                            "Exit status", "man mesh3"}) {
    // EXPECT lets the loop go on, so one run reports every missing word.
    EXPECT_NE(session.rawOutput().find(named), std::string::npos) << named;
  }
}

// The help ends with where the manual is read: "man PROGRAM" once
// installed; run from its build tree, which installs nothing, the page built
// there as well.
TEST(CommandLineHelp, EndsWithWhereTheManualCanBeRead) {
  ScratchDirectory directory;
  // Symbolic links are resolved because the expected manual paths are built from this folder and
  // compared letter by letter.
  const std::filesystem::path build = std::filesystem::canonical(MESH3_PROGRAM).parent_path();
  const struct {
    std::string program;
    std::string lastLine;
  } cases[] = {
      {MESH3_PROGRAM, "The manual: man mesh3 (installed), or man -l " + (build / "man/mesh3.1").string() +
                          " (this build)\n"},
      {MESH3_RECORD, "The manual: man mesh3-record (installed), or man -l " +
                         (build / "man/mesh3-record.1").string() + " (this build)\n"},
      {MESH3_SOLVE, "The manual: man mesh3-solve (installed), or man -l " + (build / "man/mesh3-solve.1").string() +
                        " (this build)\n"},
      {"mesh3", "The manual: man mesh3\n"},
      {"mesh3-record", "The manual: man mesh3-record\n"},
      {"mesh3-solve", "The manual: man mesh3-solve\n"},
  };
  for (const auto& c : cases) {
    std::string program = c.program;
    // A leading slash tells the two kinds of row apart, so the program macros must hold absolute
    // paths; a bare name is copied into the scratch directory and run from there.
    if (!program.starts_with("/")) {  // a copy away from the build tree
      program = (directory.path() / c.program).string();
      std::filesystem::copy_file(build / c.program, program);
    }
    // Through a pipe the line ends stay plain line feeds, so the expected text needs no conversion
    // here.
    const PipedResult run = runPiped({program, {"--help"}, directory.path(), {"PATH=/usr/bin:/bin"}}, "");
    EXPECT_EQ(run.exit, ExitStatus::exitedWith(0));
    // The manual line must follow a blank line and be the very end of the output.
    EXPECT_TRUE(run.output.ends_with("\n\n" + c.lastLine)) << program << ":\n" << run.output;
  }
}

TEST(CommandLineOptions, ValidOptionsStartTheDialogue) {
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  // The option and the variable set below disagree on purpose, and the "--" with nothing after it
  // must be accepted.
  options.launch.arguments = {"--screen=none", "--"};
  options.launch.environment.push_back("MESH3_SCREEN=window");
  PtySession session(options);
  EXPECT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  // Ctrl+C at the prompt. Exit code 255 shows that the program ended the run itself; death by
  // SIGINT would be reported as killed by a signal.
  session.sendKeys("\x03");
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(255));
}

}  // namespace
}  // namespace e2e
