// Where the window module is installed: lib/mesh3 (in the install's library
// directory) beside the directory of the running program, found from the
// program's own location as its data is (platform/process/installed_data.h), or the
// program's own directory in the build tree. Never the current directory:
// the module is code, and code is not taken from wherever the user happens
// to be.
#pragma once

#include <filesystem>

// The module file of the program at `executable` (an absolute path).
std::filesystem::path windowModuleFileOf(const std::filesystem::path& executable);

// The module file of the running program; empty where its location cannot
// be read.
std::filesystem::path installedWindowModule();
