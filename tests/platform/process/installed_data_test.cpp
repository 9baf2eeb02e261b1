#include "platform/process/installed_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/in_scratch_directory.h"

namespace {

using InstalledDataTest = InScratchDirectory;

struct Layout {
  const char* what;
  const char* program;         // relative to the scratch directory
  const char* dataDirectory;   // made as a directory, if not empty
  const char* dataFile;        // made as a plain file, if not empty
  const char* expectedFolder;  // relative to the scratch directory
  const char* expectedTop;     // likewise
};

TEST_F(InstalledDataTest, FoldersFollowTheProgramsLocationAndAreCheckedUpToTheirTree) {
  const Layout layouts[] = {
      {"an installed tree", "usr/bin/mesh3", "usr/share/mesh3", "", "usr/share/mesh3", "usr"},
      {"an installed tree moved elsewhere", "opt/x/bin/mesh3", "opt/x/share/mesh3", "", "opt/x/share/mesh3", "opt/x"},
      {"the build tree, without share/mesh3", "build/mesh3", "", "", "build", "build"},
      {"a plain file named share/mesh3", "tree/bin/mesh3", "", "tree/share/mesh3", "tree/bin", "tree/bin"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    const std::filesystem::path root = directory() / layout.what;
    std::filesystem::create_directories((root / layout.program).parent_path());
    if (*layout.dataDirectory != '\0') {
      std::filesystem::create_directories(root / layout.dataDirectory);
    }
    if (*layout.dataFile != '\0') {
      std::filesystem::create_directories((root / layout.dataFile).parent_path());
      std::ofstream(root / layout.dataFile) << "not a directory";
    }
    const InstalledFolder folder = installedFolderOf(root / layout.program, "../share/mesh3");
    EXPECT_EQ(folder.folder, root / layout.expectedFolder);
    EXPECT_EQ(folder.top, root / layout.expectedTop);
  }
}

TEST(InstalledData, RunningProgramsFilesAreLookedForBesideIt) {
  // The test program sits in the build tree, without a share/mesh3 of its own.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(installedDataFile("EGAVGA.BGI").lookedFor, self.parent_path() / "EGAVGA.BGI");
}

}  // namespace
