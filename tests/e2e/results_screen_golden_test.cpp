// The results screen of the sample run, as mesh3-record keeps it, against the
// committed picture tests/e2e/golden/results_screen.png, pixel for pixel. On
// a mismatch the actual picture, the golden one and a map of the differing
// pixels are written for a person to look at. A change to the drawing that is
// meant is taken over with `make update-golden`, which runs this test with
// MESH3_UPDATE_GOLDEN=1 and so writes the recorder's picture as the new
// golden one, to be looked at and committed like code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/pictures/picture_comparison.h"
#include "support/pictures/rgb_picture.h"
#include "support/process/recorded_run.h"
#include "support/program/dialogue_texts.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

const std::filesystem::path goldenPicture = std::filesystem::path(MESH3_GOLDEN_DIR) / "results_screen.png";

// Mode 2, the Enter after the echo, the Enter that ends the results.
const std::string fileModeRunKeys = "2\r\r\r";

bool updating() {
  const char* update = std::getenv("MESH3_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

std::filesystem::path evidenceFolder() {
  return std::filesystem::path(testing::TempDir()) / ("mesh3-golden-results-screen-" + std::to_string(::getpid()));
}

TEST(ResultsScreenGolden, TheRecordersPictureOfTheSampleRunIsTheGoldenOne) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  const RecordedRun recorded = recordRun(MESH3_RECORD, directory.path(), fileModeRunKeys);
  ASSERT_EQ(recorded.run.exit, ExitStatus::exitedWith(0)) << recorded.run.errorOutput;
  const std::vector<std::filesystem::path>& pictures = recorded.screenPictures;
  ASSERT_EQ(pictures.size(), 1u) << "the recorder keeps one results screen";

  if (updating()) {
    std::filesystem::copy_file(pictures.front(), goldenPicture, std::filesystem::copy_options::overwrite_existing);
    std::cout << "golden picture written: " << goldenPicture.string() << "\n";
    return;
  }
  std::string error;
  const std::optional<RgbPicture> actual = readPngPicture(pictures.front().string(), error);
  ASSERT_TRUE(actual.has_value()) << pictures.front() << ": " << error;
  const std::optional<RgbPicture> golden = readPngPicture(goldenPicture.string(), error);
  ASSERT_TRUE(golden.has_value()) << goldenPicture << ": " << error << " (make update-golden writes it)";
  const PictureComparison comparison = comparePictures(*actual, *golden);
  EXPECT_TRUE(comparison.identical()) << "the results screen " << comparison.describe(*actual, *golden) << "; "
                                      << keepMismatchEvidence(evidenceFolder(), *actual, *golden);
}

}  // namespace
}  // namespace e2e
