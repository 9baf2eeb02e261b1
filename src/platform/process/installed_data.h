// Where the program's installed files live: the graphics driver file in
// share/mesh3 beside the directory of the running program, the window module
// in lib/mesh3, found from the program's own location so that an installed
// tree works wherever it is moved. In the build tree, which has no such
// folders, it is the program's own directory, where the build writes them.
//
// A file found there is used only where it can be trusted (trusted_file.h),
// checked up to the top of the tree: the prefix the folder shares with the
// programs' directory, or the programs' own directory in the build tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/process/trusted_file.h"

// A folder of the installed tree and the top of the tree it is checked up to.
struct InstalledFolder {
  std::filesystem::path folder;
  std::filesystem::path top;
};

// The installed folder `fromPrograms` (relative to the programs' directory,
// as the install lays it out) of the program at `executable` (an absolute
// path), where it exists; else the program's own directory, as in the build
// tree.
InstalledFolder installedFolderOf(const std::filesystem::path& executable, const std::filesystem::path& fromPrograms);

// A file of the installed tree: where it was looked for, and whether it was
// found there and may be used.
struct InstalledFile {
  std::filesystem::path lookedFor;  // empty where the program's location cannot be read
  TrustedFile found;

  // The directory of the file to use; empty where there is none.
  std::filesystem::path usableDirectory() const { return found.path.empty() ? found.path : found.path.parent_path(); }
};

InstalledFile installedFileOf(const InstalledFolder& folder, std::string_view name);

// "FILE is not used: WHY" where the file is there but may not be used; else
// empty.
std::string notUsedNote(const InstalledFile& file);

// The running program's absolute path, read through /proc/self/exe; empty
// where it cannot be read.
std::filesystem::path runningProgram();

// The file `name` of the running program's data directory.
InstalledFile installedDataFile(std::string_view name);

// The manual page `page` ("mesh3.1") where the running program is in its
// build tree, which writes its pages into man/ beside it and installs
// nothing: there `man` does not find them. Empty elsewhere.
std::filesystem::path builtManualPage(std::string_view page);
