// How `make run` reports the end of the run it starts (scripts/report-run,
// the recipe's last step): mesh3's own code and messages unchanged, then the
// code in words; the codes a finished run ends with do not fail the target,
// a crash or a code mesh3 never ends with does. The target itself runs with
// the build already made (a stand-in cmake that does nothing); a stand-in
// command gives the codes the sample run cannot easily be brought to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

const std::string reportRun = std::string(MESH3_SOURCE_DIR) + "/scripts/report-run";

struct ReportCase {
  std::string name;
  std::vector<std::string> command;
  int targetExit;               // what make sees
  std::string lastOutputLine;   // "" where nothing is written
  std::string lastErrorLine;
};

// The last line of a text, with its line end; "" for an empty text.
std::string lastLine(const std::string& text) {
  const auto start = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
  return start == std::string::npos ? text : text.substr(start + 1);
}

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

const ReportCase reportCases[] = {
    {"SampleRunWithoutADisplay", {MESH3_PROGRAM}, 0,
     "mesh3 ended with exit code 1: the results screen could not be shown (no display for it, or no driver "
     "file)\n",
     "mesh3: " + sampleCurrents + "\n"},
    {"NormalEnd", {"/bin/sh", "-c", "exit 0"}, 0, "", ""},
    {"SingularSystem", {"/bin/sh", "-c", "exit 200"}, 0, "sh ended with exit code 200: the system has no unique solution\n",
     ""},
    {"StoppedBySigterm", {"/bin/sh", "-c", "exit 143"}, 0, "sh ended with exit code 143: stopped by a signal\n", ""},
    {"Crash", {"/bin/sh", "-c", "kill -SEGV $$"}, 139, "",
     "/bin/sh ended with exit code 139, which no finished run of it ends with\n"},
    {"CodeOfNoFinishedRun", {"/bin/sh", "-c", "exit 7"}, 7, "",
     "/bin/sh ended with exit code 7, which no finished run of it ends with\n"},
};

class MakeRunReport : public testing::TestWithParam<ReportCase> {};

TEST_P(MakeRunReport, SaysHowTheRunEndedAndFailsOnlyForWhatNoRunEndsWith) {
  const ReportCase& c = GetParam();
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  const PipedResult run =
      runPiped({reportRun, c.command, directory.path(), {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}}, "2\n\n\n");
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(c.targetExit)) << run.errorOutput;
  EXPECT_EQ(lastLine(run.output), c.lastOutputLine) << run.output;
  EXPECT_EQ(lastLine(run.errorOutput), c.lastErrorLine) << run.errorOutput;
}

TEST(MakeRun, WithoutADisplayTheSampleRunEndsInWordsAndTheTargetDoesNotFail) {
  ScratchDirectory tools;
  writeFileIn(tools.path(), "cmake", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(tools.path() / "cmake", std::filesystem::perms(0755));
  const std::filesystem::path build =
      std::filesystem::relative(std::filesystem::path(MESH3_PROGRAM).parent_path(), MESH3_SOURCE_DIR);
  const PipedResult run = runPiped({"/usr/bin/make",
                                    {"-s", "-C", MESH3_SOURCE_DIR, "run", "BUILD=" + build.string()},
                                    tools.path(),
                                    {"PATH=" + tools.string() + ":/usr/bin:/bin", "LANG=C.UTF-8"}},
                                   "2\n\n\n");
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(0)) << run.errorOutput;
  EXPECT_EQ(lastLine(run.output),
            "mesh3 ended with exit code 1: the results screen could not be shown (no display for it, or no driver "
            "file)\n")
      << run.output;
  EXPECT_EQ(lastLine(run.errorOutput), "mesh3: " + sampleCurrents + "\n") << run.errorOutput;
}

INSTANTIATE_TEST_SUITE_P(Script, MakeRunReport, testing::ValuesIn(reportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
