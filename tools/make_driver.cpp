// Writes the graphics driver file and the teletype's font header from the
// readable sources:
//
//   make_driver MODE.txt PALETTE.txt FONT.txt OUT_DRIVER OUT_FONT_HEADER
//
// Exits with 1 and a message naming the file and line on any fault in the
// sources, so the build stops there.
#include <iostream>
#include <string>
#include <vector>

#include "driver_sources.h"
#include "source_file.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: make_driver MODE.txt PALETTE.txt FONT.txt OUT_DRIVER OUT_FONT_HEADER\n";
    return 2;
  }
  try {
    DriverContents contents = parseFile(argv[1], parseModeText);
    contents.palette = parseFile(argv[2], parsePaletteText);
    contents.font = parseFile(argv[3], parseFontText);
    const std::vector<std::uint8_t> image = encodeDriver(contents);
    writeWholeFile(argv[4], image.data(), image.size());
    const std::string header = fontHeaderText(contents.font, "teletypeFont", "data/font8x8.txt");
    writeWholeFile(argv[5], header.data(), header.size());
  } catch (const std::exception& error) {
    std::cerr << "make_driver: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
