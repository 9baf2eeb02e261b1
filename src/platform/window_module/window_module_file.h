// Where the window module is installed: lib/mesh3 (in the install's library
// directory) beside the directory of the running program, found from the
// program's own location as its data is (platform/process/installed_data.h),
// or the program's own directory in the build tree; used only where it can
// be trusted (platform/process/trusted_file.h). Never the current directory:
// the module is code, and code is not taken from wherever the user happens
// to be.
#pragma once

#include <string>

#include "platform/process/installed_data.h"

// The module file of the running program; nothing found where its location
// cannot be read.
InstalledFile installedWindowModule();

// "the window module is missing (looked for DIR/mesh3-window.so)" where
// `module` was not found or may not be used; else empty.
std::string windowModuleMissing(const InstalledFile& module);
