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
  const char* expected;        // relative to the scratch directory
};

TEST_F(InstalledDataTest, DataDirectoryFollowsTheProgramsLocation) {
  const Layout layouts[] = {
      {"an installed tree", "usr/bin/mesh3", "usr/share/mesh3", "", "usr/share/mesh3"},
      {"an installed tree moved elsewhere", "opt/x/bin/mesh3", "opt/x/share/mesh3", "", "opt/x/share/mesh3"},
      {"the build tree, without share/mesh3", "build/mesh3", "", "", "build"},
      {"a plain file named share/mesh3", "tree/bin/mesh3", "", "tree/share/mesh3", "tree/bin"},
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
    EXPECT_EQ(dataDirectoryOf(root / layout.program), root / layout.expected);
  }
}

TEST(InstalledData, RunningProgramsDataDirectoryIsBesideIt) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(installedDataDirectory(), dataDirectoryOf(self));
  EXPECT_FALSE(installedDataDirectory().empty());
}

}  // namespace
