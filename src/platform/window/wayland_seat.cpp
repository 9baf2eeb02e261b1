/*
 * Opens a short connection of its own to the named compositor, lets the registry listener raise a
 * flag when a seat is announced, and disconnects before handing the flag back.
 */
#include "platform/window/wayland_seat.h"

#include <wayland-client.h>

#include <cstring>

namespace {

void onGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) {
    *static_cast<bool*>(data) = true;
  }
}

// Has to stay though it is empty: libwayland aborts the process on an event whose listener slot is
// null.
void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener registryListener{onGlobal, onGlobalRemoved};

}  // namespace

// The compositor lists its globals in answer to the registry request; one
// round trip has them all.
bool waylandDisplayHasSeat(const DisplayEnvironment& environment) {
  wl_display* display = wl_display_connect(environment.waylandDisplay.c_str());
  if (display == nullptr) {
    // No connection gives the same answer as a compositor without a seat.
    return false;
  }
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &registryListener, &seat);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return seat;
}
