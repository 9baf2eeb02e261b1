#include "platform/process/installed_data.h"

#include <system_error>

namespace {

// The data directory relative to the programs' directory, as installed
// ("../share/mesh3"); the build passes it from its install layout.
constexpr char dataDirectoryFromPrograms[] = MESH3_DATA_FROM_PROGRAMS;

}  // namespace

std::filesystem::path installedDirectoryOf(const std::filesystem::path& executable,
                                           const std::filesystem::path& fromPrograms) {
  const std::filesystem::path programs = executable.parent_path();
  const std::filesystem::path installed = (programs / fromPrograms).lexically_normal();
  std::error_code error;
  return std::filesystem::is_directory(installed, error) ? installed : programs;
}

std::filesystem::path dataDirectoryOf(const std::filesystem::path& executable) {
  return installedDirectoryOf(executable, dataDirectoryFromPrograms);
}

std::filesystem::path runningProgram() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) {
    return {};
  }
  return executable;
}

std::filesystem::path installedDataDirectory() {
  const std::filesystem::path executable = runningProgram();
  return executable.empty() ? executable : dataDirectoryOf(executable);
}
