// mesh3 on a terminal, stopped by a signal while it waits for the user: at
// the wait after the echoed equations and at a keyboard-entry prompt. SIGINT
// is Ctrl-C reported by the operating system (exit 255, nothing shown: "^C"
// belongs to the break key typed); SIGTERM and SIGHUP end the
// run with 128 plus the signal's number. Either way the terminal is left as
// it was found.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

// Where the run is stopped: reached by typing, then found waiting.
struct WaitingPlace {
  std::string name;
  std::string coefficientFile;  // empty: none
  std::vector<std::string> lines;  // typed one after the other, each once the cursor stops
  ScreenPosition waitingAt;
  std::vector<std::string> rowsAfterPrompt;  // the screen there, below the mode prompt
};

struct StopSignal {
  std::string name;
  int signal;
  ExitStatus exit;
  std::string caretC;  // what the stop writes at the cursor
  std::string errorOutput;
};

const WaitingPlace waitingPlaces[] = {
    {"AtTheWaitAfterTheEcho",
     sampleCoefficientFile,
     {"2\r"},
     {6, 0},
     {"2", sampleEcho[0], sampleEcho[1], sampleEcho[2]}},
    {"AtAKeyboardPrompt",
     "",
     {"1\r", "30 -10 0\r"},
     {5, 30},
     {"1", matrixHeading, " a[1,1] = 30 -10 0", " a[1,2] =  a[1,3] =  a[2,1] ="}},
};

const StopSignal stopSignals[] = {
    {"Sigterm", SIGTERM, ExitStatus::exitedWith(143), "", "mesh3: stopped by a signal\n"},
    {"Sighup", SIGHUP, ExitStatus::exitedWith(129), "", "mesh3: stopped by a signal\n"},
    {"Sigint", SIGINT, ExitStatus::exitedWith(255), "", ""},
};

class SignalWhileWaiting : public testing::TestWithParam<std::tuple<WaitingPlace, StopSignal>> {};

TEST_P(SignalWhileWaiting, EndsWithItsCodeAndRestoresTheTerminal) {
  // Named references, not a structured binding: clang 14 cannot capture a
  // binding in a lambda.
  const WaitingPlace& place = std::get<0>(GetParam());
  const StopSignal& stop = std::get<1>(GetParam());
  ScratchDirectory directory;
  if (!place.coefficientFile.empty()) writeFileIn(directory.path(), "Coef.txt", place.coefficientFile);
  PtySession session(mesh3OnTerminalIn(directory.path()));
  ASSERT_TRUE(session.waitForText(modePromptShown)) << session.screen().screenText();
  for (const std::string& line : place.lines) session.sendKeys(line);
  ASSERT_TRUE(session.waitUntil([&](const TerminalEmulator& screen) { return screen.cursor() == place.waitingAt; }))
      << "never waiting at " << testing::PrintToString(place.waitingAt) << ", screen:\n"
      << session.screen().screenText();
  EXPECT_EQ(session.waitForExit(Duration{0}), ExitStatus::timedOut()) << "ended instead of waiting";

  session.sendSignal(stop.signal);
  EXPECT_EQ(session.waitForExit(), stop.exit);
  EXPECT_EQ(session.errorOutput(), stop.errorOutput);
  std::vector<std::string> rows = place.rowsAfterPrompt;
  if (!stop.caretC.empty()) {
    const auto row = static_cast<std::size_t>(place.waitingAt.row - firstTypedRow);
    rows.resize(std::max(rows.size(), row + 1));
    // "^C" at the cursor: after the prompt's trailing blank, or at the start of an empty row.
    rows[row] += (place.waitingAt.column > 0 ? " " : "") + stop.caretC;
  }
  EXPECT_EQ(rowsFrom(session.screen(), firstTypedRow), thenBlankRows(rows, session.screen().rows() - firstTypedRow));
  expectTerminalRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Mesh3, SignalWhileWaiting,
                         testing::Combine(testing::ValuesIn(waitingPlaces), testing::ValuesIn(stopSignals)),
                         [](const testing::TestParamInfo<SignalWhileWaiting::ParamType>& info) {
                           return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace e2e
