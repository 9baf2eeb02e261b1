/*
 * Works out paths from the running executable's location and leaves the decision to use an
 * installed file to trustedFile(). runningProgram() gives the starting point, installedFolderOf()
 * picks the folder and the top of the tree to check, and installedFileOf() puts the two to use. A
 * location that cannot be read comes out as an empty result.
 */
#include "platform/process/installed_data.h"

#include <string>
#include <system_error>

namespace {

// The data directory relative to the programs' directory, as installed
// ("../share/mesh3"); the build passes it from its install layout.
constexpr char dataDirectoryFromPrograms[] = MESH3_DATA_FROM_PROGRAMS;

// The longest path both start with (both absolute and normal).
std::filesystem::path commonAncestor(const std::filesystem::path& one, const std::filesystem::path& other) {
  std::filesystem::path common;
  for (auto a = one.begin(), b = other.begin(); a != one.end() && b != other.end() && *a == *b; ++a, ++b) {
    common /= *a;
  }
  return common;
}

}  // namespace

InstalledFolder installedFolderOf(const std::filesystem::path& executable, const std::filesystem::path& fromPrograms) {
  const std::filesystem::path programs = executable.parent_path();
  // Resolving the ".." matters for the top: /opt/x/bin with ../share/mesh3 becomes
  // /opt/x/share/mesh3, which shares /opt/x with the programs. Unresolved, the shared part would
  // be /opt/x/bin, which is not above the installed folder.
  const std::filesystem::path installed = (programs / fromPrograms).lexically_normal();
  std::error_code error;
  if (!std::filesystem::is_directory(installed, error)) {
    return {programs, programs};
  }
  return {installed, commonAncestor(programs, installed)};
}

InstalledFile installedFileOf(const InstalledFolder& folder, std::string_view name) {
  const std::filesystem::path file = folder.folder / name;
  return {file, trustedFile(file, folder.top)};
}

std::string notUsedNote(const InstalledFile& file) {
  // A missing file has no whyNot either, so it gives no note.
  return file.found.whyNot.empty() ? std::string() : file.lookedFor.string() + " is not used: " + file.found.whyNot;
}

std::filesystem::path runningProgram() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) {
    return {};
  }
  return executable;
}

InstalledFile installedDataFile(std::string_view name) {
  const std::filesystem::path executable = runningProgram();
  return executable.empty() ? InstalledFile{}
                            : installedFileOf(installedFolderOf(executable, dataDirectoryFromPrograms), name);
}

std::filesystem::path builtManualPage(std::string_view page) {
  const std::filesystem::path executable = runningProgram();
  if (executable.empty()) {
    return executable;
  }
  const std::filesystem::path built = executable.parent_path() / "man" / page;
  std::error_code error;
  // With the error code, a failed look-up counts as no page instead of throwing.
  return std::filesystem::is_regular_file(built, error) ? built : std::filesystem::path();
}
