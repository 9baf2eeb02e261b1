/*
 * Opens libpng at run time and hands out two of its functions as a pair; the outcome of the first
 * try, failure included, is kept for all later calls.
 */
#include "platform/codecs/png_library.h"

#include <dlfcn.h>

#include <optional>

namespace {

// The soname of the libpng the headers belong to, "libpng16.so.16".
#define MESH3_TEXT_OF(number) #number
// Passing the numbers on to a second macro expands them first; # applied here would give the
// macros' names.
#define MESH3_PNG_SONAME(dll, so) "libpng" MESH3_TEXT_OF(dll) ".so." MESH3_TEXT_OF(so)
constexpr char pngSoname[] = MESH3_PNG_SONAME(PNG_LIBPNG_VER_DLLNUM, PNG_LIBPNG_VER_SONUM);
#undef MESH3_PNG_SONAME
#undef MESH3_TEXT_OF

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<PngLibrary> load() {
  void* library = dlopen(pngSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return std::nullopt;
  }
  PngLibrary png{};
  if (!find(library, "png_image_write_to_memory", png.writeToMemory) || !find(library, "png_image_free", png.free)) {
    dlclose(library);
    return std::nullopt;
  }
  // The handle stays open on purpose: closing it could leave both pointers dangling.
  return png;
}

}  // namespace

const PngLibrary* pngLibrary() {
  static const std::optional<PngLibrary> loaded = load();
  return loaded ? &*loaded : nullptr;
}
