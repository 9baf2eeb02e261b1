// The piped runner, checked against small shell commands.
#include "support/process/piped_run.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The empty third member keeps the runner's working directory; PATH is the one variable passed on.
LaunchSpec shell(const std::string& script) { return {"/bin/sh", {"-c", script}, {}, {"PATH=/usr/bin:/bin"}}; }

TEST(PipedRun, FeedsInputAndKeepsBothOutputsApart) {
  const PipedResult r = runPiped(shell("cat; echo err >&2; exit 3"), "abc\n");
  EXPECT_EQ(r.exit, ExitStatus::exitedWith(3));
  EXPECT_EQ(r.output, "abc\n");
  EXPECT_EQ(r.errorOutput, "err\n");
}

TEST(PipedRun, ProgramHasNoTerminalAtAll) {
  // Opening /dev/tty fails in a process without a controlling terminal, so this also covers a
  // terminal not attached to any stream.
  const PipedResult r =
      runPiped(shell("if [ -t 0 ] || [ -t 1 ] || (: </dev/tty) 2>/dev/null; then echo tty; else echo none; fi"), "");
  EXPECT_EQ(r.output, "none\n");
}

TEST(PipedRun, ProgramIgnoringItsInputDoesNotHurtTheRunner) {
  // 1 MiB is more than a pipe holds by default, so input is still unwritten when the shell exits.
  const PipedResult r = runPiped(shell("exit 0"), std::string(1 << 20, 'x'));
  EXPECT_EQ(r.exit, ExitStatus::exitedWith(0));
}

TEST(PipedRun, ProgramStillRunningAtTheDeadlineIsKilled) {
  const auto start = Clock::now();
  // With exec, sleep replaces the shell and is itself the child being killed.
  const PipedResult r = runPiped(shell("exec sleep 30"), "", std::chrono::milliseconds(200));
  EXPECT_EQ(r.exit, ExitStatus::timedOut());
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST(PipedRun, WorkingDirectoryIsTheOneGiven) {
  LaunchSpec launch = shell("pwd");
  launch.workingDirectory = "/usr";
  EXPECT_EQ(runPiped(launch, "").output, "/usr\n");
}

}  // namespace
}  // namespace e2e
