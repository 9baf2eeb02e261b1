/*
 * Looks up the module's factory function, calls it and passes ownership of the result to the
 * caller.
 */
#include "platform/window_module/pc_window_loader.h"

#include <dlfcn.h>

std::unique_ptr<PcWindowParts> loadPcWindow(const std::filesystem::path& moduleFile, PcScreen& screen,
                                            SignalStops& stops) {
  if (!moduleFile.is_absolute()) {
    return nullptr;  // the dynamic loader would look for it along its search path
  }
  void* library = ::dlopen(moduleFile.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return nullptr;
  }
  std::unique_ptr<PcWindowParts> parts;
  if (const auto create = reinterpret_cast<CreatePcWindowParts>(::dlsym(library, createPcWindowPartsSymbol))) {
    parts.reset(create(screen, stops));
  }
  // Closing is possible only while no parts exist, since their virtual functions, destructor
  // included, are code inside the library.
  if (!parts) {
    ::dlclose(library);
  }
  return parts;
}
