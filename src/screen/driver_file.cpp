#include "screen/driver_file.h"

#include <new>

#include "platform/disk_file.h"
#include "screen/driver_format.h"
#include "screen/graphics_result.h"

namespace {

DriverFile failed(std::int16_t result) { return {result, nullptr, 0}; }

DriverFile readWhole(DiskFile& file) {
  std::uint64_t length = 0;
  if (file.size(length) != 0) {
    return failed(graphicsResult::invalidDriver);
  }
  // A file too large to be a driver is refused before it is read: reading a
  // huge (or sparse) file of the driver's name whole would take the memory
  // and the time of the whole machine.
  if (length > maxDriverImageSize) {
    return failed(graphicsResult::invalidDriver);
  }
  const auto size = static_cast<std::size_t>(length);
  // A full heap is an outcome of the open, not a failure of the program.
  std::unique_ptr<std::uint8_t[]> image(new (std::nothrow) std::uint8_t[size]);
  if (!image) {
    return failed(graphicsResult::noMemory);
  }
  std::size_t filled = 0;
  while (filled < size) {
    std::size_t got = 0;
    if (file.read(std::span<std::uint8_t>(image.get() + filled, size - filled), got) != 0 || got == 0) {
      return failed(graphicsResult::invalidDriver);
    }
    filled += got;
  }
  return {graphicsResult::ok, std::move(image), size};
}

}  // namespace

DriverFile loadDriverFile(const std::string& directory, std::string_view fileName) {
  DiskFile file;
  bool opened = file.openForReading(directory + std::string(fileName)) == 0;
  if (!opened && !directory.empty()) {
    opened = file.openForReading(std::string(fileName)) == 0;
  }
  if (!opened) {
    return failed(graphicsResult::driverFileNotFound);
  }
  DriverFile loaded = readWhole(file);
  file.close();
  return loaded;
}

std::string storedDriverDirectory(std::string_view directory, std::size_t maxLength) {
  std::string stored(directory.substr(0, maxLength));
  if (!stored.empty() && stored.back() != '/') {
    stored += '/';
  }
  if (stored.size() > maxLength) {
    stored.resize(maxLength);
  }
  return stored;
}
