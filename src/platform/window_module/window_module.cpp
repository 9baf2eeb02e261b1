#include "platform/window_module/window_module.h"

#include <system_error>

#include "platform/process/asynchronous_signals.h"
#include "platform/window_module/window_module_file.h"
#include "platform/window_module/window_module_library.h"

WindowModule::WindowModule(WindowModuleLocation location, Keyboard& terminal)
    : location_(std::move(location)), terminal_(terminal) {}

WindowModule::~WindowModule() {
  if (loader_.joinable()) {
    loader_.join();
  }
}

void WindowModule::loadInBackground() {
  if (loadStarted_) {
    return;
  }
  // The loader and the threads SDL starts from it inherit the block, so the
  // break key and the termination signals still reach the thread reading
  // the terminal.
  const AsynchronousSignalsBlocked blocked;
  try {
    loader_ = std::thread([this] {
      load();
      if (parts_) {
        parts_->display().available();
      }
    });
    loadStarted_ = true;
  } catch (const std::system_error&) {
    // No thread to be had: the module is loaded when it is needed.
  }
}

WindowParts* WindowModule::parts() {
  if (!loadStarted_) {
    loadStarted_ = true;
    load();
  }
  if (loader_.joinable()) {
    loader_.join();
  }
  return parts_.get();
}

std::string WindowModule::trouble() const {
  if (parts_) {
    return {};
  }
  const std::string missing = windowModuleMissing(file_);
  return !missing.empty() ? missing : "the window module " + file_.found.path.string() + " could not be loaded";
}

void WindowModule::load() {
  file_ = location_();
  const auto create =
      reinterpret_cast<CreateWindowParts>(windowModuleEntryPoint(file_.found.path, createWindowPartsSymbol));
  if (create != nullptr) {
    parts_.reset(create(terminal_, rescueFunctions()));
  }
}
