// mesh3 typed at on a terminal while its output goes into a pipe whose reader
// quits early (as in `mesh3 | head -c 1`): the run must still end with a
// message and an exit code of its own and give the terminal its settings back.
#include <gtest/gtest.h>

#include <string>

#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

TEST(BrokenOutput, AReaderThatQuitsEndsTheRunAndTheTerminalIsGivenBack) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  // The reader has gone before the program starts; with pipefail the shell
  // reports the program's own end.
  options.launch.program = "/bin/bash";
  options.launch.arguments = {"-c", std::string("set -o pipefail; { sleep 0.3; exec ") + MESH3_PROGRAM +
                                        "; } | true; echo \"mesh3 ended with $?\" >&2"};
  PtySession session(options);
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(0));
  EXPECT_EQ(session.errorOutput(), "mesh3: stopped by a signal\nmesh3 ended with 141\n");
  ASSERT_TRUE(session.settingsAfterExit().has_value());
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
  EXPECT_EQ(session.sttyAfterExit(), session.sttyBeforeStart());
}

}  // namespace
}  // namespace e2e
