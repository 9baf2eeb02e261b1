/*
 * Converts driver contents to and from a binary image: a header, a section table, the sections and
 * a closing CRC-32, with numbers stored low byte first. encodeDriver builds the mode and palette
 * sections before the table, which needs their sizes. decodeDriver returns the first defect it
 * meets, and its checks are ordered so that each makes the reads after it stay inside the image.
 */
#include "screen/driver_format.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view signature = "MESH3GDV";
constexpr std::uint16_t formatVersion = 1;
// Follows the 8 signature bytes and the 2-byte version. The name has to fill the bytes up to
// sectionCountOffset exactly, since encodeDriver writes the fields one after another without using
// these offsets.
constexpr std::size_t nameOffset = 10;
constexpr std::size_t sectionCountOffset = 18;
constexpr std::size_t headerSize = 20;
// A 4-byte tag, then the offset and the size with 4 bytes each.
constexpr std::size_t tableEntrySize = 12;
constexpr std::size_t checksumSize = 4;
constexpr std::size_t modeHeaderSize = 6;
constexpr std::size_t modeEntrySize = 8;
constexpr std::size_t paletteSize = 16 * 3;

constexpr std::string_view modeTag = "MODE";
constexpr std::string_view paletteTag = "PALT";
constexpr std::string_view fontTag = "FONT";

using Bytes = std::span<const std::uint8_t>;

// Callers check that the bytes lie inside the image before reading them.
std::uint16_t get16(Bytes bytes, std::size_t at) {
  // The bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t get32(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(get16(bytes, at)) | (static_cast<std::uint32_t>(get16(bytes, at + 2)) << 16);
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Writes exactly `width` bytes: longer text is cut, shorter text is filled up with zeros.
void putText(std::vector<std::uint8_t>& out, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  }
}

// A view into the image, not a copy, so it is valid only as long as the image's bytes are.
std::string_view textAt(Bytes bytes, std::size_t at, std::size_t length) {
  return {reinterpret_cast<const char*>(bytes.data() + at), length};
}

std::vector<std::uint8_t> modeSection(const DriverContents& contents) {
  std::vector<std::uint8_t> out;
  put16(out, static_cast<std::uint16_t>(contents.driverNumber));
  put16(out, contents.aspect);
  put16(out, static_cast<std::uint16_t>(contents.modes.size()));
  for (const DriverMode& mode : contents.modes) {
    put16(out, static_cast<std::uint16_t>(mode.number));
    put16(out, mode.width);
    put16(out, mode.height);
    put16(out, mode.colours);
  }
  return out;
}

std::vector<std::uint8_t> paletteSection(const DriverContents& contents) {
  std::vector<std::uint8_t> out;
  for (const PaletteColour& colour : contents.palette) {
    out.insert(out.end(), {colour.red, colour.green, colour.blue});
  }
  return out;
}

bool readModes(Bytes section, DriverContents& contents) {
  if (section.size() < modeHeaderSize) {
    return false;
  }
  const std::size_t count = get16(section, 4);
  // The size must match the count exactly: two modes need 6 + 2 * 8 = 22 bytes, and a section with
  // bytes left over is refused as well.
  if (count == 0 || section.size() != modeHeaderSize + count * modeEntrySize) {
    return false;
  }
  contents.driverNumber = static_cast<std::int16_t>(get16(section, 0));
  contents.aspect = get16(section, 2);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = modeHeaderSize + i * modeEntrySize;
    contents.modes.push_back({static_cast<std::int16_t>(get16(section, at)), get16(section, at + 2),
                              get16(section, at + 4), get16(section, at + 6)});
  }
  return true;
}

bool readPalette(Bytes section, DriverContents& contents) {
  if (section.size() != paletteSize) {
    return false;
  }
  for (std::size_t i = 0; i < contents.palette.size(); ++i) {
    contents.palette[i] = {section[3 * i], section[3 * i + 1], section[3 * i + 2]};
  }
  return true;
}

bool readFont(Bytes section, DriverContents& contents) {
  if (section.size() != contents.font.size()) {
    return false;
  }
  std::copy(section.begin(), section.end(), contents.font.begin());
  return true;
}

DecodedDriver refused(DriverDefect defect) { return {defect, std::nullopt}; }

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial is applied
      // only when the bit shifted out was 1.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

std::vector<std::uint8_t> encodeDriver(const DriverContents& contents) {
  const std::vector<std::uint8_t> mode = modeSection(contents);
  const std::vector<std::uint8_t> palette = paletteSection(contents);
  // The entries are views of the vectors above, which must outlive the list. Its order sets that
  // of both the table and the data, and the two have to agree for the offsets to be right.
  const std::vector<std::pair<std::string_view, Bytes>> sections = {
      {modeTag, mode}, {paletteTag, palette}, {fontTag, contents.font}};

  std::vector<std::uint8_t> out;
  putText(out, signature, signature.size());
  put16(out, formatVersion);
  putText(out, contents.name, driverNameLength);
  put16(out, static_cast<std::uint16_t>(sections.size()));
  // The first section follows the table, at 20 + 3 * 12 = 56. With one mode, MODE takes 14 bytes
  // and PALT starts at 70.
  std::size_t offset = headerSize + sections.size() * tableEntrySize;
  for (const auto& [tag, bytes] : sections) {
    putText(out, tag, tag.size());
    put32(out, static_cast<std::uint32_t>(offset));
    put32(out, static_cast<std::uint32_t>(bytes.size()));
    offset += bytes.size();
  }
  for (const auto& [tag, bytes] : sections) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  // The checksum is worked out before its own bytes are appended, so it covers everything in front
  // of them.
  put32(out, crc32(out));
  return out;
}

DecodedDriver decodeDriver(std::span<const std::uint8_t> image, std::string_view expectedName) {
  // Makes the fixed header fields readable and keeps the subtraction for checksumOffset from
  // wrapping below zero.
  if (image.size() < headerSize + checksumSize) {
    return refused(DriverDefect::tooShort);
  }
  if (textAt(image, 0, signature.size()) != signature) {
    return refused(DriverDefect::badSignature);
  }
  if (get16(image, signature.size()) != formatVersion) {
    return refused(DriverDefect::badVersion);
  }
  const std::size_t checksumOffset = image.size() - checksumSize;
  // Tested before the name and the table, so that damage there is reported as a bad checksum and
  // not as a wrong name or table.
  if (crc32(image.first(checksumOffset)) != get32(image, checksumOffset)) {
    return refused(DriverDefect::badChecksum);
  }
  std::string paddedName(expectedName);
  paddedName.resize(driverNameLength, '\0');
  // The length is tested too, because resize cuts a longer name, and its first part alone could
  // then match.
  if (expectedName.size() > driverNameLength || textAt(image, nameOffset, driverNameLength) != paddedName) {
    return refused(DriverDefect::wrongName);
  }

  // Sizes and offsets are 32-bit numbers from the file: added in 64 bits,
  // they cannot wrap around before they are compared with the image.
  const std::uint64_t sectionCount = get16(image, sectionCountOffset);
  const std::uint64_t tableEnd = headerSize + sectionCount * tableEntrySize;
  if (tableEnd > checksumOffset) {
    return refused(DriverDefect::badSectionTable);
  }
  std::map<std::string_view, Bytes> sections;
  for (std::uint64_t i = 0; i < sectionCount; ++i) {
    const std::size_t entry = headerSize + i * tableEntrySize;
    const std::string_view tag = textAt(image, entry, 4);
    const std::uint64_t offset = get32(image, entry + 4);
    const std::uint64_t size = get32(image, entry + 8);
    // A section has to lie between the table and the checksum; this also keeps the subspan below
    // within the image.
    if (offset < tableEnd || offset + size > checksumOffset) {
      return refused(DriverDefect::badSectionTable);
    }
    const bool knownTag = tag == modeTag || tag == paletteTag || tag == fontTag;
    // emplace reports false for a tag already present, so a repeated section is refused.
    if (!knownTag || !sections.emplace(tag, image.subspan(offset, size)).second) {
      return refused(DriverDefect::badSectionTable);
    }
  }
  // With unknown and repeated tags already refused, three entries mean that each section is there,
  // and the lookups below find them without inserting empty ones.
  if (sections.size() != 3) {
    return refused(DriverDefect::missingSection);
  }

  DriverContents contents;
  contents.name = std::string(expectedName);
  if (!readModes(sections[modeTag], contents) || !readPalette(sections[paletteTag], contents) ||
      !readFont(sections[fontTag], contents)) {
    return refused(DriverDefect::badSectionSize);
  }
  return {DriverDefect::none, std::move(contents)};
}
