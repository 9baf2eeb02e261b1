#include "platform/window_module/window_module_file.h"

#include "platform/window_module/window_parts.h"

namespace {

// The module directory relative to the programs' directory, as installed
// ("../lib/x86_64-linux-gnu/mesh3"); the build passes it from its install
// layout.
constexpr char moduleDirectoryFromPrograms[] = MESH3_WINDOW_MODULE_FROM_PROGRAMS;

}  // namespace

InstalledFile installedWindowModule() {
  const std::filesystem::path executable = runningProgram();
  return executable.empty()
             ? InstalledFile{}
             : installedFileOf(installedFolderOf(executable, moduleDirectoryFromPrograms), windowModuleFileName);
}

std::string windowModuleMissing(const InstalledFile& module) {
  if (!module.found.path.empty()) {
    return {};
  }
  return "the window module is missing" +
         (module.lookedFor.empty() ? std::string() : " (looked for " + module.lookedFor.string() + ")");
}
