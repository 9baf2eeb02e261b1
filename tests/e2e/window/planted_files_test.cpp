// mesh3 and mesh3-record copied into other folders, with the window module
// and the driver file where the installed tree has them: planted there by
// another user (nobody) in a folder anyone may write to, neither is used,
// and MESH3_DEBUG says why; put there by the user in the user's own tree,
// both are. Each run is the sample's, piped, on a desktop, from a folder
// that holds Coef.txt and no driver file (the current directory stays a
// place the driver is taken from, as the user's own choice). Planting as
// another user needs root; those cases are skipped without it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/window_module/window_parts.h"
#include "support/child_run.h"
#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/sample_desktop.h"

namespace {

namespace fs = std::filesystem;
using e2e::ExitStatus;

struct PlantingCase {
  const char* name;
  const char* programs;  // the folder mesh3 and mesh3-record are copied into
  // Relative to the programs' folder, as the install lays them out.
  const char* moduleFolder;
  const char* driverFolder;
  bool plantedByNobody;  // else put there by the test's user
};

void PrintTo(const PlantingCase& c, std::ostream* out) { *out << c.name; }

// "shared" is a folder anyone may write to, like /tmp; "own" one of the
// user's. MESH3_*_FROM_PROGRAMS are the installed tree's own layout.
const PlantingCase cases[] = {
    {"PrivateFolderInASharedOne", "shared/private", MESH3_MODULE_FROM_PROGRAMS, MESH3_DATA_FROM_PROGRAMS, true},
    {"SharedFolderItself", "shared", ".", ".", true},
    {"UsersOwnInstalledTree", "own/bin", MESH3_MODULE_FROM_PROGRAMS, MESH3_DATA_FROM_PROGRAMS, false},
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Another user can reach what is inside `folder`: it and every folder above
// it may be entered by anyone.
bool enterableByAnyone(const fs::path& folder) {
  for (fs::path entry = folder;; entry = entry.parent_path()) {
    if ((fs::status(entry).permissions() & fs::perms::others_exec) == fs::perms::none) {
      return false;
    }
    if (entry == entry.root_path()) {
      return true;
    }
  }
}

class PlantedFiles : public SampleDesktop, public testing::WithParamInterface<PlantingCase> {
 protected:
  void SetUp() override {
    SampleDesktop::SetUp();
    if (IsSkipped()) {
      return;
    }
    if (GetParam().plantedByNobody && ::geteuid() != 0) {
      GTEST_SKIP() << "planting files as another user needs root";
    }
    // Reachable by nobody: the test's folder, and the copies planted from.
    fs::permissions(directory_.path(), fs::perms(0755));
    if (GetParam().plantedByNobody && !enterableByAnyone(directory_.path())) {
      GTEST_SKIP() << "another user cannot reach the temporary folder " << directory_.path();
    }
    fs::create_directories(supply_);
    fs::create_directories(directory_.path() / "own");
    fs::create_directory(directory_.path() / "shared");
    fs::permissions(directory_.path() / "shared", fs::perms(01777));
    const fs::path built = fs::path(MESH3_PROGRAM).parent_path();
    for (const char* file : {windowModuleFileName, "EGAVGA.BGI"}) {
      fs::copy_file(built / file, supply_ / file);
      fs::permissions(supply_ / file, fs::perms(0644));
    }
  }

  // The programs in their folder, and the module and the driver planted.
  fs::path layOut(const PlantingCase& c) {
    const fs::path programs = directory_.path() / c.programs;
    if (fs::create_directories(programs)) {
      fs::permissions(programs, fs::perms(0700));
    }
    fs::copy_file(MESH3_PROGRAM, programs / "mesh3");
    fs::copy_file(MESH3_RECORD, programs / "mesh3-record");
    const auto plant = [&] {
      std::error_code error;
      for (const auto& [folder, file] : {std::pair(c.moduleFolder, windowModuleFileName),
                                         std::pair(c.driverFolder, "EGAVGA.BGI")}) {
        // Not through the programs' folder, which only its owner may enter.
        const fs::path where = (programs / folder).lexically_normal();
        fs::create_directories(where, error);
        fs::copy_file(supply_ / file, where / file, error);
        if (error) {
          return ChildRun{1, error.message()};
        }
      }
      return ChildRun{0, ""};
    };
    const ChildRun planted = c.plantedByNobody ? runInChild(plant, ChildUser::unprivilegedInsteadOfRoot) : plant();
    EXPECT_EQ(planted.exitCode, 0) << planted.text;
    return programs;
  }

  std::vector<std::string> environment() const {
    std::vector<std::string> variables = desktopEnvironment(server_->display());
    variables.push_back("MESH3_DEBUG=1");
    return variables;
  }

  fs::path supply_ = directory_.path() / "supply";
};

TEST_P(PlantedFiles, AreUsedOnlyWhereNoOtherUserCouldHavePutThem) {
  const PlantingCase& c = GetParam();
  const fs::path programs = layOut(c);
  const fs::path module = (programs / c.moduleFolder / windowModuleFileName).lexically_normal();
  const fs::path driver = (programs / c.driverFolder / "EGAVGA.BGI").lexically_normal();

  const e2e::PipedResult run = e2e::runPiped({(programs / "mesh3").string(), {}, directory_.path(), environment()},
                                             "2\n\n\n");
  const e2e::PipedResult recorded =
      e2e::runPiped({(programs / "mesh3-record").string(), {"screens"}, directory_.path(), environment()}, "2\r\r\r");

  if (c.plantedByNobody) {
    EXPECT_EQ(run.exit, ExitStatus::exitedWith(1)) << run.errorOutput;
    EXPECT_TRUE(contains(run.errorOutput, "mesh3: no display for the results screen: the window module is missing "
                                          "(looked for " + module.string() + ") and the terminal shows no images"))
        << run.errorOutput;
    EXPECT_TRUE(contains(run.errorOutput, "mesh3: " + module.string() + " is not used: it belongs to user 65534\n"))
        << run.errorOutput;
    // Without a display mesh3 never looks for the driver; the recorder's
    // screen always opens graphics, and fails there without it.
    EXPECT_FALSE(contains(run.errorOutput, driver.string())) << run.errorOutput;
    EXPECT_EQ(recorded.exit, ExitStatus::exitedWith(1)) << "the planted driver file was read";
  } else {
    EXPECT_EQ(run.exit, ExitStatus::exitedWith(0)) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "mesh3: display for the results screen: the window\n");
    EXPECT_EQ(recorded.exit, ExitStatus::exitedWith(0)) << recorded.errorOutput;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedFiles, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<PlantingCase>& info) { return info.param.name; });

}  // namespace
