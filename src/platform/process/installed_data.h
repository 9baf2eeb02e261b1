// Where the program's installed data lives (the graphics driver file, and
// whatever else is installed beside it): share/mesh3 beside the directory of
// the running program, found from the program's own location so that an
// installed tree works wherever it is moved. In the build tree, which has no
// such folder, it is the program's own directory, where the build writes
// the data.
#pragma once

#include <filesystem>

// The installed folder `fromPrograms` (relative to the programs' directory,
// as the install lays it out) of the program at `executable` (an absolute
// path), where it exists; else the program's own directory, as in the build
// tree.
std::filesystem::path installedDirectoryOf(const std::filesystem::path& executable,
                                           const std::filesystem::path& fromPrograms);

// The data directory of the program at `executable` (an absolute path).
std::filesystem::path dataDirectoryOf(const std::filesystem::path& executable);

// The running program's absolute path, read through /proc/self/exe; empty
// where it cannot be read.
std::filesystem::path runningProgram();

// The data directory of the running program; empty where the program's
// location cannot be read.
std::filesystem::path installedDataDirectory();
