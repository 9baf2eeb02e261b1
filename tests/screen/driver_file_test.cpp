#include "screen/driver_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "screen/driver_format.h"
#include "screen/graphics_result.h"
#include "support/test_driver.h"

namespace {

// A file of the given length that holds no data blocks: it costs the disk
// nothing, but a reader that takes it whole must fill that much memory.
void writeSparseFile(const std::filesystem::path& file, off_t length) {
  const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, length), 0);
  ::close(fd);
}

TEST(DriverFile, AFileLargerThanAnyDriverIsRefusedUnread) {
  for (const off_t length : {off_t{maxDriverImageSize} + 1, off_t{1} << 40}) {
    ScratchDirectory dir;
    writeSparseFile(dir.path() / "EGAVGA.BGI", length);
    const DriverFile loaded = loadDriverFile(dir.string() + "/", "EGAVGA.BGI");
    EXPECT_EQ(loaded.result, graphicsResult::invalidDriver) << length;
    EXPECT_EQ(loaded.image, nullptr) << length;
  }
}

TEST(DriverFile, AFileOfTheLargestSizeIsReadWhole) {
  ScratchDirectory dir;
  writeSparseFile(dir.path() / "EGAVGA.BGI", off_t{maxDriverImageSize});
  const DriverFile loaded = loadDriverFile(dir.string() + "/", "EGAVGA.BGI");
  EXPECT_EQ(loaded.result, graphicsResult::ok);
  EXPECT_EQ(loaded.size, maxDriverImageSize);
}

}  // namespace
