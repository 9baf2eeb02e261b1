// What the end-to-end tests of mesh3 share: how the built program is started,
// its mode prompt, the form of its run-time message, and the checks that it
// left the terminal as it found it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/process/child_process.h"
#include "support/terminal/pty_session.h"

namespace e2e {

// 59 characters: four blanks before, one after.
inline const std::string modePrompt = "    Ввести значения с клавиатуры (1) / считать с файла (2) ";
inline constexpr int modePromptLength = 59;
// The prompt as screen text shows it, without its trailing blank.
inline const std::string modePromptShown = modePrompt.substr(0, modePrompt.size() - 1);
// The empty line comes first, then the prompt; typing starts on the row after.
inline constexpr int modePromptRow = 1;
inline constexpr int firstTypedRow = 2;

inline LaunchSpec mesh3In(const std::filesystem::path& directory) {
  return {MESH3_PROGRAM, {}, directory, {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"}};
}

inline PtyOptions mesh3OnTerminalIn(const std::filesystem::path& directory) {
  PtyOptions options;
  options.launch = mesh3In(directory);
  return options;
}

// The whole of standard error for a run-time error: "Runtime error 002 at
// 1A2B:0035." and CR LF.
inline std::string runtimeErrorPattern(int code) {
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", code);
  return std::string("Runtime error ") + digits + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n";
}

// The whole of standard error for a run-time error whose cause the program
// explains: the message above, then one line "mesh3: ..." in plain words
// (tests/e2e/stop_explanation_test.cpp has the lines themselves).
inline std::string explainedRuntimeErrorPattern(int code) { return runtimeErrorPattern(code) + "mesh3: [^\r\n]+\n"; }

inline bool matchesWhole(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

// The rows from `first` to the bottom, trailing blanks removed.
inline std::vector<std::string> rowsFrom(const TerminalEmulator& screen, int first) {
  std::vector<std::string> rows;
  for (int row = first; row < screen.rows(); ++row) {
    std::string text = screen.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// `shown` followed by blank rows down to the bottom of a screen of `total` rows.
inline std::vector<std::string> thenBlankRows(std::vector<std::string> shown, int total) {
  shown.resize(static_cast<std::size_t>(total), "");
  return shown;
}

// Control bytes made visible, for failure messages about raw output.
inline std::string visibleTail(const std::string& raw, std::size_t count) {
  std::string out;
  for (const char c : raw.substr(raw.size() > count ? raw.size() - count : 0)) {
    if (c == '\x1b') {
      out += "\\e";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\x" + std::to_string(static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// After the run: the terminal's settings as before the start (as tcgetattr
// and as `stty -a` read them), and the last bytes written to it reset the
// colours and show the cursor.
inline void expectTerminalRestored(const PtySession& session) {
  ASSERT_TRUE(session.settingsAfterExit().has_value()) << "the program has not ended";
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
  EXPECT_EQ(session.sttyAfterExit(), session.sttyBeforeStart());
  const std::string& raw = session.rawOutput();
  const bool resetLast = raw.ends_with("\x1b[0m\x1b[?25h") || raw.ends_with("\x1b[?25h\x1b[0m");
  EXPECT_TRUE(resetLast) << "output ends with: " << visibleTail(raw, 40);
}

// How a run on its terminal ended: the exit, the whole of standard error
// against a pattern, the rows below the mode prompt (the rest blank), and the
// terminal as it was found.
inline void expectEndedWith(PtySession& session, const ExitStatus& exit, const std::string& errorPattern,
                            const std::vector<std::string>& rowsAfterPrompt) {
  EXPECT_EQ(session.waitForExit(), exit);
  EXPECT_TRUE(matchesWhole(session.errorOutput(), errorPattern))
      << "standard error: " << testing::PrintToString(session.errorOutput());
  EXPECT_EQ(rowsFrom(session.screen(), firstTypedRow),
            thenBlankRows(rowsAfterPrompt, session.screen().rows() - firstTypedRow));
  expectTerminalRestored(session);
}

}  // namespace e2e
