// The graphics driver file: data only, in this system's own fixed layout. The
// build writes it (tools/make_driver.cpp); the graphics library reads it at
// the open, and checks every size and offset against the file before using
// it, so a damaged file is refused and never read beyond its end.
//
// Layout, numbers little-endian:
//   offset  size
//   0       8     signature "MESH3GDV"
//   8       2     format version, 1
//   10      8     driver name, ASCII, padded with NUL bytes ("EGAVGA")
//   18      2     number of sections N
//   20      12 N  section table: tag (4 ASCII letters), offset, size (32 bits each)
//   ...           the sections, each wholly between the table and the checksum
//   end - 4 4     CRC-32 (the common reflected polynomial EDB88320) of all bytes before it
//
// Sections (each of the three exactly once, no others):
//   "MODE"  driver number (i16), aspect value (u16: pixel width to height in
//           ten-thousandths), mode count M (u16), then M entries of mode
//           number (i16), width, height, colours (u16 each)
//   "PALT"  the 16 colours of the default palette as red, green, blue bytes
//   "FONT"  the 8x8 font, 256 glyphs of 8 rows (the layout of Font8x8)
//
// The three sections with the most modes a MODE section can count take about
// 514 KiB; no driver file is larger than maxDriverImageSize.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font8x8.h"
#include "platform/framebuffer.h"

inline constexpr std::size_t driverNameLength = 8;
inline constexpr std::size_t maxDriverImageSize = std::size_t{1} << 20;

struct DriverMode {
  std::int16_t number = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t colours = 0;

  friend bool operator==(const DriverMode&, const DriverMode&) = default;
};

using Palette16 = std::array<PaletteColour, 16>;

struct DriverContents {
  std::string name;  // at most driverNameLength ASCII characters
  std::int16_t driverNumber = 0;
  std::uint16_t aspect = 0;
  std::vector<DriverMode> modes;
  Palette16 palette{};
  Font8x8 font{};
};

// Why an image was refused.
enum class DriverDefect : std::uint8_t {
  none,
  tooShort,
  badSignature,
  badVersion,
  wrongName,
  badSectionTable,
  badChecksum,
  missingSection,
  badSectionSize,
};

struct DecodedDriver {
  DriverDefect defect = DriverDefect::none;
  std::optional<DriverContents> contents;  // set exactly when defect is none
};

std::vector<std::uint8_t> encodeDriver(const DriverContents& contents);
DecodedDriver decodeDriver(std::span<const std::uint8_t> image, std::string_view expectedName);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
