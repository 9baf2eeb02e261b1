/*
 * Encodes a driver to bytes, decodes it again, and then damages the image in many ways to see that
 * the decoder refuses it. The last four bytes hold a checksum over everything before them. An edit
 * aimed at another check is therefore followed by resealed, or the decoder would have a wrong
 * checksum to report instead. Everything happens on byte vectors in memory, and a refused image
 * must yield no contents.
 */
#include "screen/driver_format.h"

#include <gtest/gtest.h>

#include "support/test_driver.h"

namespace {

using Image = std::vector<std::uint8_t>;

// Stores the lowest byte first: 2049, or 0x0801, becomes 01 08 00 00. It overwrites in place, so
// the four bytes must already exist.
void put32(Image& image, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// After an edit of the image, a checksum that matches again, so that the
// edit itself is what the decoder has to catch.
void resealed(Image& image) {
  // The sum leaves out the last four bytes, which then receive it. Any change of length has to
  // come before this call.
  put32(image, image.size() - 4, crc32(std::span(image).first(image.size() - 4)));
}

// The header before it is 8 bytes of signature, 2 of version, 8 of name and 2 of entry count. An
// entry has 12 bytes: a four-letter kind, the offset at + 4 and the size at + 8. With three
// entries the first section starts at 20 + 36 = 56.
constexpr std::size_t sectionTable = 20;  // first entry: MODE, then PALT, then FONT

TEST(DriverFormat, DecodesWhatItEncodes) {
  DriverContents contents = testDriverContents();
  contents.modes.push_back({1, 640, 350, 16});
  const DecodedDriver decoded = decodeDriver(encodeDriver(contents), "EGAVGA");
  ASSERT_EQ(decoded.defect, DriverDefect::none);
  // Stops the test here on failure, since the lines below dereference the contents.
  ASSERT_TRUE(decoded.contents);
  EXPECT_EQ(decoded.contents->name, "EGAVGA");
  EXPECT_EQ(decoded.contents->driverNumber, 9);
  EXPECT_EQ(decoded.contents->aspect, 10000);
  EXPECT_EQ(decoded.contents->modes, contents.modes);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(decoded.contents->palette[i].red, contents.palette[i].red);
    EXPECT_EQ(decoded.contents->palette[i].green, contents.palette[i].green);
    EXPECT_EQ(decoded.contents->palette[i].blue, contents.palette[i].blue);
  }
  EXPECT_EQ(decoded.contents->font, contents.font);
}

// The name field is 8 bytes wide and filled up with zeros. The expected string needs its explicit
// length, or it would end at the first zero.
TEST(DriverFormat, LayoutIsLittleEndianWithTheNameAtItsPlace) {
  const Image image = testDriverImage();
  EXPECT_EQ(std::string(image.begin(), image.begin() + 8), "MESH3GDV");
  EXPECT_EQ(image[8], 1);
  EXPECT_EQ(image[9], 0);
  EXPECT_EQ(std::string(image.begin() + 10, image.begin() + 18), std::string("EGAVGA\0\0", 8));
  EXPECT_EQ(image[18], 3);
  // Header, three table entries, MODE with one mode, palette, font, checksum.
  EXPECT_EQ(image.size(), 20u + 3 * 12 + (6 + 8) + 48 + 2048 + 4);
  // The cast makes the whole expression unsigned; without it a last byte of 128 or more would make
  // the sum negative.
  EXPECT_EQ(crc32(std::span(image).first(image.size() - 4)),
            image[image.size() - 4] | image[image.size() - 3] << 8 | image[image.size() - 2] << 16 |
                static_cast<std::uint32_t>(image[image.size() - 1]) << 24);
}

// Encoder and decoder share crc32, so a round trip would succeed with a different checksum too.
// Only a fixed outside value pins the algorithm.
TEST(DriverFormat, Crc32MatchesTheCommonCheckValue) {
  const std::string text = "123456789";
  EXPECT_EQ(crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())), 0xCBF43926u);
}

// The defect depends on where the cut falls, too short at 23 bytes and a bad checksum one byte
// before the end, so only the refusal is asserted.
TEST(DriverFormat, EveryTruncationIsRefused) {
  const Image image = testDriverImage();
  for (std::size_t length = 0; length < image.size(); ++length) {
    const DecodedDriver decoded = decodeDriver(std::span(image).first(length), "EGAVGA");
    EXPECT_NE(decoded.defect, DriverDefect::none) << "length " << length;
    EXPECT_FALSE(decoded.contents);
  }
}

// XOR with a nonzero value changes the byte whatever it was, and CRC-32 detects every change
// confined to one byte. The loop includes the checksum's own bytes.
TEST(DriverFormat, EveryChangedByteIsRefused) {
  const Image original = testDriverImage();
  for (std::size_t at = 0; at < original.size(); ++at) {
    Image image = original;
    image[at] ^= 0x5A;
    EXPECT_NE(decodeDriver(image, "EGAVGA").defect, DriverDefect::none) << "byte " << at;
  }
}

// The damage is a plain function pointer, so the lambdas given for it cannot capture anything.
// Each case edits a fresh image.
struct DefectCase {
  const char* what;
  void (*damage)(Image&);
  DriverDefect defect;
};

void PrintTo(const DefectCase& c, std::ostream* os) { *os << c.what; }

class DriverDefectTest : public testing::TestWithParam<DefectCase> {};

TEST_P(DriverDefectTest, NamesWhatIsWrong) {
  Image image = testDriverImage();
  GetParam().damage(image);
  const DecodedDriver decoded = decodeDriver(image, "EGAVGA");
  EXPECT_EQ(decoded.defect, GetParam().defect);
  EXPECT_FALSE(decoded.contents);
}

// The cases without resealed are those in which the length or the checksum is itself the expected
// defect.
INSTANTIATE_TEST_SUITE_P(
    Damage, DriverDefectTest,
    testing::Values(
        DefectCase{"shorter than a header", [](Image& i) { i.resize(23); }, DriverDefect::tooShort},
        DefectCase{"another signature",
                   [](Image& i) {
                     i[0] = 'X';
                     resealed(i);
                   },
                   DriverDefect::badSignature},
        DefectCase{"another format version",
                   [](Image& i) {
                     i[8] = 2;
                     resealed(i);
                   },
                   DriverDefect::badVersion},
        DefectCase{"a wrong checksum", [](Image& i) { i.back() ^= 1; }, DriverDefect::badChecksum},
        DefectCase{"truncated by one byte", [](Image& i) { i.pop_back(); }, DriverDefect::badChecksum},
        DefectCase{"another driver's name",
                   [](Image& i) {
                     // Six bytes cover all of EGAVGA, so no old letter is left behind the shorter
                     // name.
                     std::copy_n("CGA\0\0\0", 6, i.begin() + 10);
                     resealed(i);
                   },
                   DriverDefect::wrongName},
        DefectCase{"the name with something after it",
                   [](Image& i) {
                     // Byte 16 is the first filler after the six letters at 10 to 15. Comparing
                     // only as many letters as the expected name has would accept EGAVGAX.
                     i[16] = 'X';
                     resealed(i);
                   },
                   DriverDefect::wrongName},
        DefectCase{"more table entries than the file holds",
                   [](Image& i) {
                     // Claims 65535 entries, which would need 786420 bytes of table.
                     i[18] = 0xFF;
                     i[19] = 0xFF;
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"a section reaching past the end",
                   [](Image& i) {
                     // The font starts at byte 118. In 32 bits 118 + 0xFFFFFFF0 wraps to 102,
                     // which looks like an end inside the image.
                     put32(i, sectionTable + 2 * 12 + 8, 0xFFFFFFF0u);
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"every section's size near 2^32, so that sums wrap",
                   [](Image& i) {
                     for (std::size_t entry = 0; entry < 3; ++entry) put32(i, sectionTable + 12 * entry + 8, 0xFFFFFFF0u);
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"a section over the checksum",
                   [](Image& i) {
                     // The font is the last section and ends where the checksum begins, so one
                     // byte more claims the checksum's first byte.
                     put32(i, sectionTable + 2 * 12 + 8, 2048 + 1);
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"a section inside the header",
                   [](Image& i) {
                     put32(i, sectionTable + 4, 0);
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"a section listed twice",
                   [](Image& i) {
                     // Overwrites the kind PALT, so the palette is missing as well; the duplicate
                     // has to be reported first.
                     std::copy_n("MODE", 4, i.begin() + sectionTable + 12);
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"a section of unknown kind",
                   [](Image& i) {
                     std::copy_n("XTRA", 4, i.begin() + sectionTable + 2 * 12);
                     resealed(i);
                   },
                   DriverDefect::badSectionTable},
        DefectCase{"no font section",
                   [](Image& i) {
                     // Leaves the FONT entry and its data in the image but outside the counted
                     // table.
                     i[18] = 2;
                     resealed(i);
                   },
                   DriverDefect::missingSection},
        DefectCase{"a short font",
                   [](Image& i) {
                     // A size of 2047 still lies within the image, so the table is acceptable and
                     // only the section's own size check can object.
                     put32(i, sectionTable + 2 * 12 + 8, 2047);
                     resealed(i);
                   },
                   DriverDefect::badSectionSize},
        DefectCase{"a mode count the section does not hold",
                   [](Image& i) {
                     // The mode count is at byte 4 of the MODE section. Two modes need 6 + 2 * 8 =
                     // 22 bytes, and the section has 14.
                     i[sectionTable + 3 * 12 + 4] = 2;
                     resealed(i);
                   },
                   DriverDefect::badSectionSize}));

}  // namespace
