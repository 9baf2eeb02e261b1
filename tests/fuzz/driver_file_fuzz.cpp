// Fuzz target: the graphics driver file, decoded in memory and loaded by the
// graphics library's open from disk.
//
// Input: byte 0, bit 0 set: the last four bytes of the image are first
// replaced by the right checksum, so that the fuzzer gets past the checksum
// and into the header and the sections; the rest is the image.
//
// What must hold:
//   - decodeDriver accepts exactly the images that a separate reading of the
//     file layout finds sound (signature, version 1, the name EGAVGA, a
//     section table inside the file, each of MODE, PALT and FONT exactly
//     once and wholly between the table and the checksum, the right sizes,
//     the CRC-32), and then its modes, palette and font are the bytes of the
//     sections; a refused image has a defect and no contents. An empty mode
//     list is the one case the layout leaves open; either outcome is taken.
//   - the open, with the image as EGAVGA.BGI in the driver directory, leaves
//     -4 in the driver number for a refused image or a driver other than
//     number 9; for driver 9 that lists mode 2 as 640x480 with 16 colours it
//     opens, in mode 2, with the palette of the file on the display; for
//     driver 9 without that mode the mode switch fails (-10, driver 9 kept).
//   - AddressSanitizer sees no read outside the image (which is a heap block
//     of exactly its size in both paths).
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/headless/headless_graphics_display.h"
#include "platform/pc_screen/text_cell_screen.h"
#include "platform/video_adapter.h"
#include "screen/driver_format.h"
#include "screen/graphics_library.h"
#include "screen/graphics_result.h"
#include "support/scratch_directory.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t checksumSize = 4;
constexpr std::size_t paletteBytes = 16 * 3;
constexpr std::size_t fontBytes = 256 * 8;

// The common reflected CRC-32 (polynomial EDB88320), table-driven.
std::uint32_t crc32OfBytes(Bytes bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) {
    crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t little(Bytes bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

struct Section {
  std::size_t offset = 0;
  std::size_t size = 0;
  int seen = 0;
};

// What a reading of the layout makes of an image.
struct LayoutReading {
  enum class Verdict { sound, unsound, emptyModeList } verdict = Verdict::unsound;
  Section mode, palette, font;
};

LayoutReading readLayout(Bytes image) {
  LayoutReading reading;
  const std::size_t size = image.size();
  if (size < 20 + checksumSize) return reading;
  const std::size_t checksumAt = size - checksumSize;
  if (std::string_view(reinterpret_cast<const char*>(image.data()), 8) != "MESH3GDV") return reading;
  if (little(image, 8, 2) != 1) return reading;
  if (std::string_view(reinterpret_cast<const char*>(image.data()) + 10, 8) != std::string_view("EGAVGA\0\0", 8)) {
    return reading;
  }
  if (crc32OfBytes(image.first(checksumAt)) != little(image, checksumAt, 4)) return reading;
  const std::size_t sections = little(image, 18, 2);
  const std::size_t tableEnd = 20 + 12 * sections;
  if (tableEnd > checksumAt) return reading;
  for (std::size_t k = 0; k < sections; ++k) {
    const std::size_t entry = 20 + 12 * k;
    const std::string_view tag(reinterpret_cast<const char*>(image.data()) + entry, 4);
    const std::uint64_t offset = little(image, entry + 4, 4);
    const std::uint64_t length = little(image, entry + 8, 4);
    if (offset < tableEnd || offset + length > checksumAt) return reading;
    Section* section = tag == "MODE" ? &reading.mode : tag == "PALT" ? &reading.palette
                     : tag == "FONT" ? &reading.font : nullptr;
    if (section == nullptr) return reading;
    *section = {static_cast<std::size_t>(offset), static_cast<std::size_t>(length), section->seen + 1};
  }
  if (reading.mode.seen != 1 || reading.palette.seen != 1 || reading.font.seen != 1) return reading;
  if (reading.palette.size != paletteBytes || reading.font.size != fontBytes) return reading;
  if (reading.mode.size < 6) return reading;
  const std::size_t modes = little(image, reading.mode.offset + 4, 2);
  if (reading.mode.size != 6 + 8 * modes) return reading;
  reading.verdict = modes == 0 ? LayoutReading::Verdict::emptyModeList : LayoutReading::Verdict::sound;
  return reading;
}

std::vector<DriverMode> modesOf(Bytes image, const Section& mode) {
  std::vector<DriverMode> modes;
  const std::size_t count = little(image, mode.offset + 4, 2);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = mode.offset + 6 + 8 * k;
    const auto field = [&](std::size_t n) { return static_cast<std::uint16_t>(little(image, at + 2 * n, 2)); };
    modes.push_back({static_cast<std::int16_t>(field(0)), field(1), field(2), field(3)});
  }
  return modes;
}

bool sameBytes(const std::array<PaletteColour, 16>& palette, Bytes section) {
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (palette[i].red != section[3 * i] || palette[i].green != section[3 * i + 1] ||
        palette[i].blue != section[3 * i + 2]) {
      return false;
    }
  }
  return true;
}

void checkDecoded(Bytes image, const LayoutReading& reading) {
  const DecodedDriver decoded = decodeDriver(image, "EGAVGA");
  FUZZ_CHECK((decoded.defect == DriverDefect::none) == decoded.contents.has_value(),
             "defect " + std::to_string(static_cast<int>(decoded.defect)) + " does not match the contents");
  if (reading.verdict == LayoutReading::Verdict::unsound) {
    FUZZ_CHECK(!decoded.contents, std::string("an unsound image was accepted"));
    return;
  }
  if (reading.verdict == LayoutReading::Verdict::sound) {
    FUZZ_CHECK(decoded.contents.has_value(),
               "a sound image was refused with defect " + std::to_string(static_cast<int>(decoded.defect)));
  }
  if (!decoded.contents) {
    return;
  }
  const DriverContents& contents = *decoded.contents;
  const Bytes mode = image.subspan(reading.mode.offset, reading.mode.size);
  FUZZ_CHECK(contents.name == "EGAVGA", "name " + contents.name);
  FUZZ_CHECK(contents.driverNumber == static_cast<std::int16_t>(little(mode, 0, 2)), std::string("driver number"));
  FUZZ_CHECK(contents.aspect == little(mode, 2, 2), std::string("aspect value"));
  FUZZ_CHECK(contents.modes == modesOf(image, reading.mode), std::string("mode list"));
  FUZZ_CHECK(sameBytes(contents.palette, image.subspan(reading.palette.offset, paletteBytes)), std::string("palette"));
  const Bytes font = image.subspan(reading.font.offset, fontBytes);
  FUZZ_CHECK(std::equal(contents.font.begin(), contents.font.end(), font.begin()), std::string("font"));
}

bool listsScreenMode(Bytes image, const LayoutReading& reading) {
  for (const DriverMode& mode : modesOf(image, reading.mode)) {
    if (mode.number == 2 && mode.width == 640 && mode.height == 480 && mode.colours == 16) {
      return true;
    }
  }
  return false;
}

void checkOpen(Bytes image, const LayoutReading& reading, const std::string& directory) {
  {
    std::ofstream out(directory + "/EGAVGA.BGI", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    FUZZ_CHECK(out.flush(), std::string("cannot write the driver file"));
  }
  TextCellScreen text;
  HeadlessGraphicsDisplay display;
  VideoAdapter video(text, display);
  IoResult io;
  TextHandle consoleOutput(io);
  GraphicsLibrary library(video, consoleOutput);
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  library.open(driver, mode, directory);
  const std::string seen = "driver " + std::to_string(driver) + ", mode " + std::to_string(mode) + ", result " +
                           std::to_string(library.lastResult());

  const bool driverNine = reading.verdict != LayoutReading::Verdict::unsound &&
                          little(image.subspan(reading.mode.offset), 0, 2) == 9;
  if (!driverNine) {
    FUZZ_CHECK(driver == graphicsResult::invalidDriver && !library.isOpen(), "not this display's driver: " + seen);
  } else if (reading.verdict == LayoutReading::Verdict::emptyModeList) {
    FUZZ_CHECK(!library.isOpen() && (driver == graphicsResult::invalidDriver ||
                                     (driver == 9 && library.lastResult() == graphicsResult::modeNotSet)),
               "a driver without modes: " + seen);
  } else if (listsScreenMode(image, reading)) {
    FUZZ_CHECK(library.isOpen() && driver == 9 && mode == 2, "a sound driver did not open: " + seen);
    FUZZ_CHECK(sameBytes(display.palette(), image.subspan(reading.palette.offset, paletteBytes)),
               std::string("the display does not show the file's palette"));
    FUZZ_CHECK(library.close() == graphicsResult::ok, std::string("the close failed"));
  } else {
    FUZZ_CHECK(!library.isOpen() && driver == 9 && library.lastResult() == graphicsResult::modeNotSet,
               "a driver without the 640x480 mode: " + seen);
  }
}

// Made on the first input, removed when the run ends (however it ends but
// a crash).
const ScratchDirectory& scratch() {
  static const ScratchDirectory directory;
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const bool repairChecksum = (data[0] & 1u) != 0;
  const std::size_t length = size - 1;
  // A heap block of exactly the image's size, so that any read past its end
  // is one AddressSanitizer reports.
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[length]);
  std::copy(data + 1, data + size, block.get());
  if (repairChecksum && length >= checksumSize) {
    const std::uint32_t crc = crc32OfBytes(Bytes(block.get(), length - checksumSize));
    for (std::size_t i = 0; i < checksumSize; ++i) {
      block[length - checksumSize + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
  }
  const Bytes image(block.get(), length);
  const LayoutReading reading = readLayout(image);
  checkDecoded(image, reading);
  checkOpen(image, reading, scratch().string());
  return 0;
}
