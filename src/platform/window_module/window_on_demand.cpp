/*
 * Passes display and keyboard calls on to the window module's parts once inUse_ points at them.
 * Display::available() sets that pointer, so until it has succeeded enter() returns false and
 * frameChanged() and leave() do nothing. The pointer is never cleared again.
 */
#include "platform/window_module/window_on_demand.h"

WindowOnDemand::WindowOnDemand(WindowModuleLocation module, Keyboard& terminal, DisplayEnvironment environment)
    : terminal_(terminal), environment_(std::move(environment)), module_(std::move(module), terminal) {}

bool WindowOnDemand::displayReachable() {
  if (!check_) {
    check_.emplace(environment_);
  }
  return check_->reachable().any();
}

std::string WindowOnDemand::windowTrouble() const {
  if (check_ && !check_->reachable().any()) {
    return check_->unreachableReason();
  }
  // Loaded once into a local, so the null test and the use see the same pointer although another
  // thread may set it.
  const WindowParts* const parts = inUse_;
  if (parts != nullptr) {
    return parts->report().problem;
  }
  return moduleAskedFor_ ? module_.trouble() : "";
}

std::string WindowOnDemand::shownOn() const {
  const WindowParts* const parts = inUse_;
  return parts != nullptr ? parts->report().shownOn : "";
}

GraphicsDisplay* WindowOnDemand::displayInUse() {
  WindowParts* const parts = inUse_;
  return parts != nullptr ? &parts->display() : nullptr;
}

bool WindowOnDemand::Display::available() {
  if (owner_.inUse_ == nullptr && owner_.displayReachable()) {
    owner_.inUse_ = owner_.module_.parts();
    // Set even when parts() gave null, so that windowTrouble() can then tell why the module did
    // not load.
    owner_.moduleAskedFor_ = true;
  }
  GraphicsDisplay* const display = owner_.displayInUse();
  const bool available = display != nullptr && display->available();
  if (owner_.check_) {
    owner_.check_->closeConnection();
  }
  return available;
}

bool WindowOnDemand::Display::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  GraphicsDisplay* const display = owner_.displayInUse();
  return display != nullptr && display->enter(screen, palette);
}

void WindowOnDemand::Display::frameChanged() {
  if (GraphicsDisplay* const display = owner_.displayInUse()) {
    display->frameChanged();
  }
}

void WindowOnDemand::Display::leave() {
  if (GraphicsDisplay* const display = owner_.displayInUse()) {
    display->leave();
  }
}

Key WindowOnDemand::Keys::readKey() {
  // Runs before each key until the parts are in use, but only the first call starts a load; this
  // key still comes from the terminal.
  if (owner_.inUse_ == nullptr && owner_.displayReachable()) {
    owner_.module_.loadInBackground();
  }
  return owner_.keyboardInUse().readKey();
}
