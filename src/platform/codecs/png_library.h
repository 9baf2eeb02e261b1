// libpng, loaded the first time a PNG picture is made rather than linked:
// a run that makes none (a file-mode run, a terminal that takes sixel
// pictures) never loads it or the zlib it brings. It is the system's
// library, found by its soname in the system's library paths, and stays
// loaded for the rest of the process.
//
//   if (const PngLibrary* png = pngLibrary()) png->writeToMemory(...);
#pragma once

#include <png.h>

struct PngLibrary {
  decltype(&png_image_write_to_memory) writeToMemory;
  decltype(&png_image_free) free;
};

// Null when the library or one of its functions cannot be found.
const PngLibrary* pngLibrary();
