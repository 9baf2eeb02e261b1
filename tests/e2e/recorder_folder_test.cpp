// mesh3-record's output folder and its keys, through the real recorder: a new
// or empty folder is recorded into; one that holds anything is refused (73)
// and left as it was, unless --force, which first removes what an earlier
// recording left there and nothing else. Keys that run out, and keys read
// from a terminal, are said to be the recorder's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// What the sample run in file mode leaves: the mode prompt, the echo, the
// results screen, and the screen after the run.
const std::vector<std::string> sampleRecording = {"screen-003.png", "text-001.png", "text-001.txt", "text-002.png",
                                                  "text-002.txt",   "text-004.png", "text-004.txt"};
const std::string notEmpty =
    "mesh3-record: out is not empty: record into a new or empty folder, or give --force to remove an earlier "
    "recording's screens from it first\n";

struct FolderCase {
  std::string name;
  bool folderThere;
  std::vector<std::string> before;  // files in it, each holding "earlier"
  bool force;
  int exitCode;
  std::string errorOutput;
  std::vector<std::string> after;  // its files afterwards, in order
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> withRecording(std::vector<std::string> kept) {
  kept.insert(kept.end(), sampleRecording.begin(), sampleRecording.end());
  std::sort(kept.begin(), kept.end());
  return kept;
}

const FolderCase folderCases[] = {
    {"NewFolder", false, {}, false, 0, "", sampleRecording},
    {"EmptyFolder", true, {}, false, 0, "", sampleRecording},
    {"FolderOfAnEarlierRecording", true, {"screen-003.png", "text-001.txt", "screen-009.png"}, false, 73, notEmpty,
     {"screen-003.png", "screen-009.png", "text-001.txt"}},
    {"FolderOfOtherFiles", true, {"notes.txt"}, false, 73, notEmpty, {"notes.txt"}},
    // Three digits at least, as the recorder numbers them: text-01.txt is not one of its files.
    {"ForcedIntoAFolderUsedBefore", true, {"notes.txt", "screen-009.png", "text-1000.txt", "text-01.txt", "text-003.png"},
     true, 0, "", withRecording({"notes.txt", "text-01.txt"})},
};

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecorderFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(RecorderFolder, IsRecordedIntoOnlyWhenNothingOfAnotherRunCouldStayInIt) {
  const FolderCase& c = GetParam();
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  writeFileIn(directory.path(), "keys", "2\r\r\r");
  const fs::path out = directory.path() / "out";
  if (c.folderThere) {
    fs::create_directory(out);
  }
  for (const std::string& name : c.before) {
    writeFileIn(out, name, "earlier");
  }
  std::vector<std::string> arguments = {"out", "keys"};
  if (c.force) {
    arguments.insert(arguments.begin(), "--force");
  }
  const PipedResult run = runPiped({MESH3_RECORD, arguments, directory.path(), {"PATH=/usr/bin:/bin"}}, "");
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(c.exitCode));
  EXPECT_EQ(run.errorOutput, c.errorOutput);
  EXPECT_EQ(filesIn(out), c.after);
  if (c.exitCode != 0) {
    for (const std::string& name : c.before) {
      EXPECT_EQ(contentsOf(out / name), "earlier") << name << " was changed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderFolder, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// At a terminal, without a keys file, the recorder says where it waits for
// the keys; Ctrl-D there gives none, and the end says so in its own name.
TEST(RecorderKeys, FromATerminalAreAskedForAndTheirEndIsTheRecordersToSay) {
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.program = MESH3_RECORD;
  options.launch.arguments = {"out"};
  PtySession session(options);
  session.sendKeys("\x04");
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(254));
  EXPECT_EQ(session.errorOutput(),
            "mesh3-record: reading the keys from standard input; end them with Ctrl-D\n"
            "mesh3-record: the keys ran out before the program finished: standard input holds none\n");
}

}  // namespace
}  // namespace e2e
