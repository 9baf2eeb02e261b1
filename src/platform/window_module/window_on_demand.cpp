#include "platform/window_module/window_on_demand.h"

WindowOnDemand::WindowOnDemand(WindowModuleLocation module, Keyboard& terminal, DisplayEnvironment environment)
    : terminal_(terminal), environment_(std::move(environment)), module_(std::move(module), terminal) {}

bool WindowOnDemand::displayReachable() {
  if (!reachable_) {
    reachable_ = reachableDisplays(environment_).any();
  }
  return *reachable_;
}

bool WindowOnDemand::Display::available() {
  if (owner_.inUse_ == nullptr && owner_.displayReachable()) {
    owner_.inUse_ = owner_.module_.parts();
  }
  return owner_.inUse_ != nullptr && owner_.inUse_->display().available();
}

bool WindowOnDemand::Display::enter(const Framebuffer& screen, const std::array<PaletteColour, 16>& palette) {
  return owner_.inUse_ != nullptr && owner_.inUse_->display().enter(screen, palette);
}

void WindowOnDemand::Display::frameChanged() {
  if (owner_.inUse_ != nullptr) {
    owner_.inUse_->display().frameChanged();
  }
}

void WindowOnDemand::Display::leave() {
  if (owner_.inUse_ != nullptr) {
    owner_.inUse_->display().leave();
  }
}

Key WindowOnDemand::Keys::readKey() {
  if (owner_.inUse_ == nullptr && owner_.displayReachable()) {
    owner_.module_.loadInBackground();
  }
  return owner_.keyboardInUse().readKey();
}
