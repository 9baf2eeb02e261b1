// Finding and reading the graphics driver file at the open: first in the
// stored driver directory, then, if that directory is not empty, in the
// current directory; nowhere else. The file is opened read-only and read
// whole into one heap block of its length; one larger than any driver can be
// is refused unread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct DriverFile {
  std::int16_t result = 0;  // graphicsResult: ok, driverFileNotFound, noMemory or invalidDriver (short read)
  std::unique_ptr<std::uint8_t[]> image;
  std::size_t size = 0;

  std::span<const std::uint8_t> bytes() const { return {image.get(), size}; }
};

// `directory` is the stored directory: empty, or ending in "/".
DriverFile loadDriverFile(const std::string& directory, std::string_view fileName);

// The directory as the open stores it: at most maxLength characters, with a
// "/" appended unless it is empty or ends in one (and still at most maxLength).
std::string storedDriverDirectory(std::string_view directory, std::size_t maxLength);
