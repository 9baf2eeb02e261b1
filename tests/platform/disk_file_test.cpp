// The disk layer's translation of the system's error numbers into the codes
// the program reports: 2 file not found, 3 path not found, 4 no free handle,
// 5 access denied, and the device faults 150 + n (161 a read fault, 162 any
// other failure).
#include "platform/disk_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(DiskErrorCode, EachSystemErrorGivesItsCode) {
  const struct {
    int error;
    std::uint16_t code;
  } cases[] = {
      {ENOENT, 2},        {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},  {EMFILE, 4},
      {ENFILE, 4},        {EACCES, 5},  {EPERM, 5},        {EISDIR, 5}, {EROFS, 5},
      {EIO, 161},         {EINVAL, 162}, {ENOSPC, 162},    {EBADF, 162}, {ENXIO, 162},
      {ETXTBSY, 162},     {EOVERFLOW, 162},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(diskErrorCode(c.error), c.code) << std::strerror(c.error);
  }
}

// Whatever the system reports, the program sees one of the codes it knows.
TEST(DiskErrorCode, NoErrorNumberFallsOutsideTheKnownCodes) {
  for (int error = 0; error < 256; ++error) {
    const std::uint16_t code = diskErrorCode(error);
    EXPECT_TRUE((code >= 2 && code <= 5) || (code >= 150 && code <= 162)) << error << " gives " << code;
  }
}

}  // namespace
