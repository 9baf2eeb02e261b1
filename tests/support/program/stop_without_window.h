// A windowed run whose window cannot open ends as on a PC without graphics:
// after the Enter at the echo, the graphics message and exit code 1, the
// terminal as it was found, and on standard error why the harness's terminal
// shows no pictures either, with the currents; `noWindow` says why there is
// no window.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/program/windowed_run.h"

inline void expectStopWithoutWindowAfterEcho(WindowedRun& run, const std::string& noWindow) {
  ASSERT_TRUE(run.reachEcho()) << run.session().screen().screenText();
  run.session().sendKeys("\r");
  EXPECT_TRUE(run.session().waitForText(sampleEchoEnd + "\n\n" + e2e::graphicsGuardLine + "\n"))
      << run.session().screen().screenText();
  EXPECT_EQ(run.session().waitForExit(std::chrono::seconds(5)), e2e::ExitStatus::exitedWith(1))
      << run.session().errorOutput();
  e2e::expectTerminalRestored(run.session());
  EXPECT_EQ(run.session().errorOutput(), e2e::noDisplayMessage(e2e::sampleCurrents, noWindow));
}
