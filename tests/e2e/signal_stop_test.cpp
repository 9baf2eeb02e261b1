// mesh3 on a terminal, stopped by a signal (stop_signal_cases.h) while it
// waits for the user: at the wait after the echoed equations and at a
// keyboard-entry prompt. Either way the terminal is left as it was found and
// nothing is written at the cursor.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/stop_signal_cases.h"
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
  EXPECT_EQ(rowsFrom(session.screen(), firstTypedRow),
            thenBlankRows(place.rowsAfterPrompt, session.screen().rows() - firstTypedRow));
  expectTerminalRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Mesh3, SignalWhileWaiting,
                         testing::Combine(testing::ValuesIn(waitingPlaces), testing::ValuesIn(stopSignals)),
                         [](const testing::TestParamInfo<SignalWhileWaiting::ParamType>& info) {
                           return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace e2e
