// mesh3-record run in a directory with keys on its standard input, and the
// graphics screens it kept (screen-NNN.png, in order).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/process/piped_run.h"

namespace e2e {

struct RecordedRun {
  PipedResult run;
  std::vector<std::filesystem::path> screenPictures;
};

// The recorder writes into `directory`/recorded; the run happens in
// `directory`, so a Coef.txt there is read.
RecordedRun recordRun(const std::string& recorder, const std::filesystem::path& directory, std::string_view keys);

}  // namespace e2e
