#include "platform/window_module/window_module_library.h"

#include <dlfcn.h>

#include "platform/window_module/display_reachability.h"
#include "platform/window_module/window_parts.h"

void* windowModuleEntryPoint(const std::filesystem::path& file, const char* symbol) {
  if (!file.is_absolute()) {
    return nullptr;
  }
  void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return nullptr;
  }
  void* entry = ::dlsym(library, symbol);
  if (entry == nullptr) {
    // Its constructors ran at the dlopen (which is why only a trusted file
    // is handed here: window_module_file.h), but nothing of it was called
    // and nothing holds on to it.
    ::dlclose(library);
  }
  return entry;
}

// The check's connection is kept until the window's own is up.
std::unique_ptr<Keyboard> openPcWindow(const std::filesystem::path& file, PcScreen& screen, SignalStops& stops,
                                       WindowReport& report) {
  const DisplayEnvironment environment = DisplayEnvironment::ofThisProcess();
  const DisplayCheck check(environment);
  if (!check.reachable().any()) {
    if (!environment.x11Display.empty() || !environment.waylandDisplay.empty()) {
      WindowReport::write(report.problem, check.unreachableReason());
    }
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenPcWindow>(windowModuleEntryPoint(file, openPcWindowSymbol));
  return std::unique_ptr<Keyboard>(open != nullptr ? open(screen, stops, rescueFunctions(), report) : nullptr);
}
