/*
 * Records screens into a scratch folder and checks the files that appear. Bytes go through the
 * video adapter into the PC screen, which the recorder reads at each record() call. Text screens
 * give a text file and a picture, graphics screens a picture under another name, and both share
 * one counter.
 */
#include "platform/headless/screen_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/video_adapter.h"
#include "support/scratch_directory.h"

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ScreenRecorderTest : public ::testing::Test {
 protected:
  void write(std::string_view bytes) {
    for (const char c : bytes) {
      video_.writeByte(static_cast<std::uint8_t>(c), 0x07);
    }
  }

  ScratchDirectory scratch_;
  // Initialised from scratch_, so it must stay declared after it.
  const std::filesystem::path& folder_ = scratch_.path();
  PcScreen screen_;
  VideoAdapter video_{screen_, screen_};
};

}  // namespace

TEST_F(ScreenRecorderTest, NumbersTextAndGraphicsScreensInOneSequence) {
  ScreenRecorder recorder(folder_, screen_);
  write("\x8F\xE0\xA8\xA2\xA5\xE2\r\n\r\nJ1");  // "Привет" in CP866, an empty row, J1
  recorder.record();
  ASSERT_TRUE(video_.enterGraphics({}));
  recorder.record();
  video_.leaveGraphics();
  recorder.record();

  // Each row ends in a single line feed and the text is UTF-8. The empty row between is kept,
  // while the unused rows below J1 add nothing.
  EXPECT_EQ(fileText(folder_ / "text-001.txt"), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n\nJ1\n");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "text-001.png"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "screen-002.png"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "text-002.png"));
  EXPECT_EQ(fileText(folder_ / "text-003.txt"), "");  // leaving graphics clears the text screen
  EXPECT_TRUE(std::filesystem::exists(folder_ / "text-003.png"));
  EXPECT_EQ(recorder.picturesTaken(), 3);
}

TEST_F(ScreenRecorderTest, AFileThatCannotBeWrittenIsAFailure) {
  // Constructing over a missing folder succeeds; the failure surfaces only at record().
  ScreenRecorder recorder(folder_ / "missing", screen_);
  EXPECT_THROW(recorder.record(), ScreenRecorder::RecordingFailed);
}
