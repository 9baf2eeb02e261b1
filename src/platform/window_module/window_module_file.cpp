#include "platform/window_module/window_module_file.h"

#include "platform/process/installed_data.h"
#include "platform/window_module/window_parts.h"

namespace {

// The module directory relative to the programs' directory, as installed
// ("../lib/x86_64-linux-gnu/mesh3"); the build passes it from its install
// layout.
constexpr char moduleDirectoryFromPrograms[] = MESH3_WINDOW_MODULE_FROM_PROGRAMS;

}  // namespace

std::filesystem::path windowModuleFileOf(const std::filesystem::path& executable) {
  return installedDirectoryOf(executable, moduleDirectoryFromPrograms) / windowModuleFileName;
}

std::filesystem::path installedWindowModule() {
  const std::filesystem::path executable = runningProgram();
  return executable.empty() ? executable : windowModuleFileOf(executable);
}
