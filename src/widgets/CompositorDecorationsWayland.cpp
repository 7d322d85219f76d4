#include "widgets/CompositorDecorations.h"

#include <QtGlobal>

#include <wayland-client.h>
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <cstring>

namespace widgets {

namespace {

struct Probe {
  wl_compositor* compositor = nullptr;
  xdg_wm_base* shell = nullptr;
  zxdg_decoration_manager_v1* decorations = nullptr;
  std::optional<uint32_t> mode;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* probe = static_cast<Probe*>(data);
  if (!std::strcmp(interface, wl_compositor_interface.name))
    probe->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  else if (!std::strcmp(interface, xdg_wm_base_interface.name))
    probe->shell =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  else if (!std::strcmp(interface, zxdg_decoration_manager_v1_interface.name))
    probe->decorations = static_cast<zxdg_decoration_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemove};

void OnPing(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }

const xdg_wm_base_listener kShell = {OnPing};

void OnMode(void* data, zxdg_toplevel_decoration_v1*, uint32_t mode) {
  static_cast<Probe*>(data)->mode = mode;
}

const zxdg_toplevel_decoration_v1_listener kDecoration = {OnMode};

// Asks for server-side frames for a toplevel that is never shown (it gets no buffer), as the
// toolkit asks for each window, and takes the compositor's answer: one that prefers frames
// drawn by the client (wayfire by default, or by its user's choice) says so here.
bool GrantsServerSideFrames(wl_display* display, Probe& probe) {
  if (!probe.compositor || !probe.shell) return true;
  xdg_wm_base_add_listener(probe.shell, &kShell, nullptr);
  wl_surface* surface = wl_compositor_create_surface(probe.compositor);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(probe.shell, surface);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  zxdg_toplevel_decoration_v1* decoration =
      zxdg_decoration_manager_v1_get_toplevel_decoration(probe.decorations, toplevel);
  zxdg_toplevel_decoration_v1_add_listener(decoration, &kDecoration, &probe);
  zxdg_toplevel_decoration_v1_set_mode(decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  wl_surface_commit(surface);
  wl_display_roundtrip(display);
  zxdg_toplevel_decoration_v1_destroy(decoration);
  xdg_toplevel_destroy(toplevel);
  xdg_surface_destroy(shellSurface);
  wl_surface_destroy(surface);
  // No answer is taken for a yes: the toolkit asks the same and gets what it gets.
  return probe.mode.value_or(ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE) ==
         ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

}  // namespace

std::optional<bool> CompositorDecorates() {
  // WAYLAND_SOCKET is a connection handed to one client: the toolkit has taken it, and a
  // second connection would go elsewhere or nowhere.
  if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) return std::nullopt;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return std::nullopt;
  Probe probe;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistry, &probe);
  std::optional<bool> decorates;
  if (wl_display_roundtrip(display) >= 0)
    decorates = probe.decorations && GrantsServerSideFrames(display, probe);
  if (probe.decorations) zxdg_decoration_manager_v1_destroy(probe.decorations);
  if (probe.shell) xdg_wm_base_destroy(probe.shell);
  if (probe.compositor) wl_compositor_destroy(probe.compositor);
  wl_registry_destroy(registry);
  // An error of the connection (a compositor that closed it) is no answer.
  if (wl_display_get_error(display)) decorates.reset();
  wl_display_disconnect(display);
  return decorates;
}

}  // namespace widgets
