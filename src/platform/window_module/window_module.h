// The window module (window_parts.h), loaded when it is first needed, or
// ahead of need on a thread of its own, so that the libraries behind it and
// its connection to the display server are ready when the results screen
// opens.
//
// Where the module is, is asked only when it is loaded (a module that may
// not be used is not found there: window_module_file.h); how it is loaded is
// window_module_library.h's.
//
//   WindowModule module(installedWindowModule, terminalKeyboard);
//   module.loadInBackground();        // as soon as a window may be wanted
//   WindowParts* parts = module.parts();  // null if the module is not there
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/keyboard.h"
#include "platform/process/installed_data.h"
#include "platform/window_module/window_parts.h"

// Gives the module's file.
using WindowModuleLocation = std::function<InstalledFile()>;

class WindowModule {
 public:
  // `terminal` must outlive the module.
  WindowModule(WindowModuleLocation location, Keyboard& terminal);
  WindowModule(const WindowModule&) = delete;
  WindowModule& operator=(const WindowModule&) = delete;
  // Waits for a load under way.
  ~WindowModule();

  // Loads the module on a background thread and asks its display whether it
  // is available, which connects it to the display server. Only the first
  // call of this or parts() loads.
  void loadInBackground();
  // The module's parts: waits for the background load, or loads now.
  WindowParts* parts();

  // Once parts() has returned: the module's file, as it was looked for.
  const InstalledFile& file() const { return file_; }
  // Once parts() has returned null: why ("the window module is missing
  // (looked for ...)", "... could not be loaded"); else empty.
  std::string trouble() const;

 private:
  void load();

  WindowModuleLocation location_;
  Keyboard& terminal_;
  bool loadStarted_ = false;
  std::thread loader_;
  InstalledFile file_;
  std::unique_ptr<WindowParts> parts_;
};
