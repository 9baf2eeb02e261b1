// Graphics driver images for tests, built with the same encoder the build's
// tool uses, and a temporary directory to put them in.
//
// The test font is not the program's font: every glyph but the blank (20h)
// and 00h is a box (top and bottom rows and the outer columns set) with the
// character's code in its fourth row, so text extents are exact cells and
// different characters give different pixels.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/driver_format.h"

inline Font8x8 boxFont() {
  Font8x8 font{};
  for (std::size_t code = 1; code < glyphCount; ++code) {
    if (code == ' ') {
      continue;
    }
    for (std::size_t row = 0; row < glyphSize; ++row) {
      std::uint8_t bits = row == 0 || row == 7 ? 0xFF : 0x81;
      if (row == 3) {
        bits |= static_cast<std::uint8_t>((code << 1) & 0x7E);
      }
      font[code * glyphSize + row] = bits;
    }
  }
  return font;
}

inline Palette16 standardPalette() {
  return {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
           {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
           {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
           {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}}};
}

inline DriverContents testDriverContents() {
  DriverContents contents;
  contents.name = "EGAVGA";
  contents.driverNumber = 9;
  contents.aspect = 10000;
  contents.modes = {{2, 640, 480, 16}};
  contents.palette = standardPalette();
  contents.font = boxFont();
  return contents;
}

inline std::vector<std::uint8_t> testDriverImage() { return encodeDriver(testDriverContents()); }

// A fresh directory under the system's temporary one, removed with its
// contents at the end of the test.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mesh3-graphics-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      throw std::runtime_error("cannot write " + file.string());
    }
    return file;
  }

 private:
  std::filesystem::path path_;
};

// Runs the test's body in another current directory and comes back.
class CurrentDirectoryChange {
 public:
  explicit CurrentDirectoryChange(const std::filesystem::path& to) : from_(std::filesystem::current_path()) {
    std::filesystem::current_path(to);
  }
  CurrentDirectoryChange(const CurrentDirectoryChange&) = delete;
  CurrentDirectoryChange& operator=(const CurrentDirectoryChange&) = delete;
  ~CurrentDirectoryChange() { std::filesystem::current_path(from_); }

 private:
  std::filesystem::path from_;
};
