/*
 * Runs the recorder through runPiped() with its default timeout, then lists the numbered screen
 * pictures it left behind.
 */
#include "support/process/recorded_run.h"

#include <algorithm>

namespace e2e {

RecordedRun recordRun(const std::string& recorder, const std::filesystem::path& directory, std::string_view keys) {
  const std::filesystem::path output = directory / "recorded";
  RecordedRun recorded{runPiped({recorder, {output.string()}, directory, {"PATH=/usr/bin:/bin"}}, keys), {}};
  // If the output directory was never made, the list simply stays empty.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(output, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("screen-") && name.ends_with(".png")) {
      recorded.screenPictures.push_back(entry.path());
    }
  }
  // Directory order is unspecified; zero-padded numbers make path order the recording order.
  std::sort(recorded.screenPictures.begin(), recorded.screenPictures.end());
  return recorded;
}

}  // namespace e2e
