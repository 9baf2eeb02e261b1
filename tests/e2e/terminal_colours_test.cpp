// The bytes mesh3 sends to a terminal for the start-up screen, the prompt and
// an edited line: with colours (the PC's black painted), with NO_COLOR (no
// colour sequence at all) and with TERM=dumb (no escape sequence at all, the
// line editor's echo still there).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

struct ColourCase {
  std::string name;
  std::vector<std::string> environment;  // replacing the usual TERM and adding to it
  std::string startBytes;                 // up to and including the prompt's line end
  std::string lineEnd;                    // what the line end of an edited line becomes
  bool colourSequences;
  bool escapeSequences;
};

void PrintTo(const ColourCase& run, std::ostream* out) { *out << run.name; }

// A line end is CR and an index (ESC D) on a terminal; a dumb terminal gets
// CR LF, its LF made CR LF by the terminal's output processing.
const std::string indexLineEnd = "\r\x1b" "D";
const std::string dumbLineEnd = "\r\r\n";

const ColourCase colourCases[] = {
    {"Colours",
     {"TERM=xterm-256color"},
     "\x1b[37;40m\x1b[2J\x1b[H\r\x1b[92;40m\x1b" "D" + modePrompt + indexLineEnd,
     indexLineEnd,
     true,
     true},
    {"EmptyNoColorKeepsColours",
     {"TERM=xterm-256color", "NO_COLOR="},
     "\x1b[37;40m\x1b[2J\x1b[H\r\x1b[92;40m\x1b" "D" + modePrompt + indexLineEnd,
     indexLineEnd,
     true,
     true},
    {"NoColor",
     {"TERM=xterm-256color", "NO_COLOR=1"},
     "\x1b[2J\x1b[H" + indexLineEnd + modePrompt + indexLineEnd,
     indexLineEnd,
     false,
     true},
    {"DumbTerminal", {"TERM=dumb"}, dumbLineEnd + modePrompt + dumbLineEnd, dumbLineEnd, false, false},
};

class TerminalColours : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColours, StartPromptAndEditedLine) {
  const ColourCase& run = GetParam();
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.environment = {"LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
  options.launch.environment.insert(options.launch.environment.end(), run.environment.begin(),
                                    run.environment.end());
  PtySession session(options);
  ASSERT_TRUE(session.waitForText(modePromptShown)) << visibleTail(session.rawOutput(), 200);
  EXPECT_EQ(session.rawOutput(), run.startBytes) << visibleTail(session.rawOutput(), 200);

  // "4", Backspace (the terminal's DEL), "3": mode 3, the zero system, whose
  // solution stops with 200 after the Enter that follows the echo.
  session.sendKeys("4\x7f" "3\r");
  ASSERT_TRUE(session.waitForText(" =  0;\n =  0;\n =  0;")) << visibleTail(session.rawOutput(), 200);
  session.sendKeys("\r");
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(200));

  const std::string& raw = session.rawOutput();
  EXPECT_NE(raw.find(run.startBytes + "4\b \b3" + run.lineEnd), std::string::npos) << visibleTail(raw, 200);
  EXPECT_EQ(std::regex_search(raw, std::regex("\x1b\\[[0-9;]*m")), run.colourSequences) << visibleTail(raw, 200);
  EXPECT_EQ(raw.find('\x1b') != std::string::npos, run.escapeSequences) << visibleTail(raw, 200);
  ASSERT_TRUE(session.settingsAfterExit().has_value());
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
  EXPECT_EQ(session.sttyAfterExit(), session.sttyBeforeStart());
}

INSTANTIATE_TEST_SUITE_P(Mesh3, TerminalColours, testing::ValuesIn(colourCases),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
