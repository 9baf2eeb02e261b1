// The results screen on its way to a terminal that stops taking output right
// after it has answered that it shows sixel pictures: a stop signal
// (stop_signal_cases.h) must end the run all the same, at once and with its
// code, with the terminal's settings as they were, although the picture can
// never be written.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/program/stop_signal_cases.h"
#include "support/program/windowed_run.h"
#include "support/scratch_directory.h"
#include "support/terminal/answering_terminal.h"

namespace {

using namespace std::chrono_literals;

// Device attributes of a VT320-class terminal with sixel graphics (4).
const TerminalAnswering sixelTerminal{"\x1b[?62;4;22c", false, "", 20ms};

class SignalWhileAPictureWaits : public testing::TestWithParam<e2e::StopSignal> {};

TEST_P(SignalWhileAPictureWaits, EndsTheRunAtOnceWithItsCode) {
  const e2e::StopSignal& stop = GetParam();
  ScratchDirectory directory;
  writeSampleCoefficientFile(directory.path());
  AnsweringTerminalOptions options{
      {MESH3_PROGRAM, {}, directory.path(), {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"}},
      25, 80, 800, 600, sixelTerminal};
  options.holdOutputAfterAnswering = true;
  AnsweringTerminal terminal(options);
  ASSERT_TRUE(terminal.waitForOutput("(2) ")) << terminal.output();
  terminal.sendKeys("2\r");
  ASSERT_TRUE(terminal.waitForOutput(sampleEchoEnd)) << terminal.output();
  terminal.sendKeys("\r");
  ASSERT_TRUE(terminal.waitUntil([&terminal](const std::string&) { return terminal.deviceAttributesAskedAt().has_value(); }));
  std::this_thread::sleep_for(200ms);  // answered, and the picture waits for the terminal
  terminal.sendSignal(stop.signal);
  ASSERT_EQ(terminal.waitForExit(3s), stop.exit);
  EXPECT_EQ(terminal.errorOutput(), stop.errorOutput);
  EXPECT_EQ(*terminal.settingsAfterExit(), terminal.settingsBeforeStart());
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalWhileAPictureWaits, testing::ValuesIn(e2e::stopSignals),
                         [](const testing::TestParamInfo<e2e::StopSignal>& info) { return info.param.name; });

}  // namespace
