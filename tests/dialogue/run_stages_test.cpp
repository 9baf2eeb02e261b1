// The stages a run tells its host as they begin (what the web page's status
// line follows), each at the moment the screen shows it, and the stop's line
// in plain words apart from the run-time error message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/run_program_to_exit.h"
#include "support/headless_pc.h"
#include "support/in_scratch_directory.h"
#include "support/sample_system.h"

namespace {

struct ToldStage {
  RunStage stage;
  std::string currents;
  std::string lastRow;  // the screen's last used row when it was told
  bool operator==(const ToldStage&) const = default;
};

struct StagedRun {
  RunOutcome outcome;
  std::vector<ToldStage> stages;
};

StagedRun runTellingStages(std::string_view keys) {
  HeadlessPc pc(keys);
  StagedRun run;
  ProgramSettings settings{"/nonexistent"};
  settings.stageBegins = [&](RunStage stage, const std::string& currents) {
    const int used = pc.screen.usedRows();
    run.stages.push_back({stage, currents, used == 0 ? "" : pc.screen.rowText(used - 1)});
  };
  run.outcome = runProgramToExit(pc.pc, settings);
  return run;
}

class RunStages : public InScratchDirectory {};

TEST_F(RunStages, KeyboardModeToldFromTheModePromptToTheResults) {
  // The headless PC has no graphics: the results screen's first drawing stops
  // the run, after the results stage was told.
  const StagedRun run = runTellingStages(std::string("1\r") + sampleOnOneLine + "\r\r\r");
  const std::vector<ToldStage> expected = {
      {RunStage::askingForMode, "", ""},
      {RunStage::enteringCoefficients, "", "1"},
      {RunStage::echoingSystem, "", " b[1] = b[2] = b[3] ="},
      {RunStage::waitingToSolve, "", sampleEcho.back()},
      {RunStage::showingResults, "J1 = 0.17, J2 = 0.02, J3 = -0.05", sampleEcho.back()},
  };
  EXPECT_EQ(run.stages, expected);
  EXPECT_EQ(run.outcome.exitCode, 1);
  EXPECT_EQ(run.outcome.explanation, "");
}

TEST_F(RunStages, AStopGivesItsPlainWordsLineApart) {
  const StagedRun missingFile = runTellingStages("2\r");
  const std::vector<ToldStage> expected = {{RunStage::askingForMode, "", ""},
                                           {RunStage::readingCoefficientFile, "", "2"}};
  EXPECT_EQ(missingFile.stages, expected);
  EXPECT_EQ(missingFile.outcome.exitCode, 2);
  EXPECT_EQ(missingFile.outcome.explanation, "mesh3: Coef.txt was not found in " + directory().string());
  EXPECT_TRUE(missingFile.outcome.message.ends_with("\n" + missingFile.outcome.explanation + "\n"))
      << missingFile.outcome.message;

  const StagedRun notANumber = runTellingStages("1\rx\r");
  EXPECT_EQ(notANumber.outcome.exitCode, 106);
  EXPECT_EQ(notANumber.outcome.explanation, "mesh3: 'x' typed at the keyboard is not a number");
}

}  // namespace
