#include "widgets/CompositorDecorations.h"

#include <QtGlobal>

#include <wayland-client.h>

#include <cstring>

namespace widgets {

namespace {

void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (!std::strcmp(interface, "zxdg_decoration_manager_v1")) *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemove};

}  // namespace

std::optional<bool> CompositorDecorates() {
  // WAYLAND_SOCKET is a connection handed to one client: the toolkit has taken it, and a
  // second connection would go elsewhere or nowhere.
  if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) return std::nullopt;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return std::nullopt;
  bool offered = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &offered);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered) return std::nullopt;
  return offered;
}

}  // namespace widgets
