// A run on its terminal driven step by step: each step waits until a text is
// shown, may check that the program then sits waiting for a key at a given
// place, and sends its keys and, if it has one, a signal.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/terminal/pty_session.h"

namespace e2e {

struct Step {
  std::string waitFor{};                      // shown on the screen before the keys (empty: no text to wait for)
  std::optional<ScreenPosition> waitingAt{};  // where the program must sit waiting before the keys
  std::string keys{};
  int signal = 0;                             // sent after the keys; 0 for none
};

// Long enough for a program that goes on writing to show it; short enough
// to be spent at each prompt.
inline constexpr Duration quietPeriod{250};

// The cursor comes to `at` and stays there with nothing more written, the
// program still running: it waits for a key.
inline void expectWaitingAt(PtySession& session, ScreenPosition at) {
  ASSERT_TRUE(session.waitUntil([at](const TerminalEmulator& screen) { return screen.cursor() == at; }))
      << "cursor never at " << testing::PrintToString(at) << ", screen:\n"
      << session.screen().screenText();
  const std::string shown = session.screen().screenText();
  const bool changed = session.waitUntil(
      [&](const TerminalEmulator& screen) { return screen.cursor() != at || screen.screenText() != shown; },
      quietPeriod);
  EXPECT_FALSE(changed) << "went on from " << testing::PrintToString(at) << " without a key, screen:\n"
                        << session.screen().screenText();
  EXPECT_EQ(session.waitForExit(Duration{0}), ExitStatus::timedOut()) << "ended instead of waiting";
}

// Plays the steps in order; stops at the first step that fails.
inline void play(PtySession& session, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!step.waitFor.empty()) {
      ASSERT_TRUE(session.waitForText(step.waitFor)) << "never shown: " << step.waitFor << "\nscreen:\n"
                                                     << session.screen().screenText();
    }
    if (step.waitingAt) {
      expectWaitingAt(session, *step.waitingAt);
      if (testing::Test::HasFailure()) return;
    }
    session.sendKeys(step.keys);
    if (step.signal != 0) session.sendSignal(step.signal);
  }
}

}  // namespace e2e
