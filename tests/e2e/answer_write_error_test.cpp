// The help and the version written where nothing can be written (a full
// disk, a closed standard output): the programs must say so on standard
// error and end with 1, so that `mesh3 --help > file` on a full disk is not
// taken for success.
#include <gtest/gtest.h>

#include <string>

#include "support/process/piped_run.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

struct LostAnswer {
  std::string name;
  std::string program;
  std::string argument;
  std::string redirection;  // of the shell that starts the program
  std::string errorOutput;
};

void PrintTo(const LostAnswer& run, std::ostream* out) { *out << run.name; }

const LostAnswer lostAnswers[] = {
    {"HelpOnAFullDisk", MESH3_PROGRAM, "--help", ">/dev/full", "mesh3: write error: No space left on device\n"},
    {"VersionOnAFullDisk", MESH3_PROGRAM, "--version", ">/dev/full",
     "mesh3: write error: No space left on device\n"},
    {"HelpWithOutputClosed", MESH3_PROGRAM, "-h", ">&-", "mesh3: write error: Bad file descriptor\n"},
    {"RecorderHelpOnAFullDisk", MESH3_RECORD, "--help", ">/dev/full",
     "mesh3-record: write error: No space left on device\n"},
    {"RecorderVersionWithOutputClosed", MESH3_RECORD, "-V", ">&-", "mesh3-record: write error: Bad file descriptor\n"},
};

class AnswerNotWritten : public testing::TestWithParam<LostAnswer> {};

TEST_P(AnswerNotWritten, IsReportedAndEndsWithOne) {
  const LostAnswer& run = GetParam();
  ScratchDirectory directory;
  LaunchSpec launch = mesh3In(directory.path());
  launch.program = "/bin/sh";
  launch.arguments = {"-c", "exec \"$0\" " + run.argument + " " + run.redirection, run.program};
  const PipedResult result = runPiped(launch, "");
  EXPECT_EQ(result.exit, ExitStatus::exitedWith(1));
  EXPECT_EQ(result.errorOutput, run.errorOutput);
  EXPECT_EQ(result.output, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, AnswerNotWritten, testing::ValuesIn(lostAnswers),
                         [](const testing::TestParamInfo<LostAnswer>& info) { return info.param.name; });

// A usage error writes nothing on standard output, so a closed one is no
// failure of its own: the exit code stays the usage error's.
TEST(AnswerNotWritten, AUsageErrorKeepsItsOwnCodeWithOutputClosed) {
  ScratchDirectory directory;
  LaunchSpec launch = mesh3In(directory.path());
  launch.program = "/bin/sh";
  launch.arguments = {"-c", "exec \"$0\" --colour >&-", MESH3_PROGRAM};
  const PipedResult result = runPiped(launch, "");
  EXPECT_EQ(result.exit, ExitStatus::exitedWith(2));
  EXPECT_EQ(result.errorOutput, "mesh3: unknown option '--colour'\nTry 'mesh3 --help' for more information.\n");
}

}  // namespace
}  // namespace e2e
