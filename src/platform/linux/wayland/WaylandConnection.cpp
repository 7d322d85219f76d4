#include "platform/linux/wayland/WaylandConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

std::unique_ptr<WaylandConnection> WaylandConnection::Open() {
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return nullptr;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return nullptr;
  std::unique_ptr<WaylandConnection> c(new WaylandConnection);
  c->display_ = display;
  c->registry_ = wl_display_get_registry(display);
  static const wl_registry_listener listener = {&OnGlobal, &OnGlobalRemove};
  wl_registry_add_listener(c->registry_, &listener, c.get());
  if (!c->Roundtrip()) return nullptr;
  if (QCoreApplication::instance()) {
    c->notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
    WaylandConnection* self = c.get();
    QObject::connect(c->notifier_.get(), &QSocketNotifier::activated, c->notifier_.get(),
                     [self] { self->Dispatch(); });
  }
  return c;
}

WaylandConnection::~WaylandConnection() {
  notifier_.reset();
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) wl_display_disconnect(display_);
}

void WaylandConnection::OnGlobal(void* data, wl_registry*, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  static_cast<WaylandConnection*>(data)->globals_.push_back({name, interface, version});
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto& globals = static_cast<WaylandConnection*>(data)->globals_;
  globals.erase(std::remove_if(globals.begin(), globals.end(),
                               [name](const Global& g) { return g.name == name; }),
                globals.end());
}

std::uint32_t WaylandConnection::Offered(const char* interface) const {
  for (const Global& g : globals_)
    if (g.interface == interface) return g.version;
  return 0;
}

void* WaylandConnection::Bind(const wl_interface* interface, std::uint32_t maxVersion) {
  for (const Global& g : globals_) {
    if (g.interface != interface->name) continue;
    return wl_registry_bind(registry_, g.name, interface, std::min(g.version, maxVersion));
  }
  return nullptr;
}

wl_seat* WaylandConnection::Seat() {
  if (!seat_) seat_ = static_cast<wl_seat*>(Bind(&wl_seat_interface, 1));
  return seat_;
}

void WaylandConnection::Flush() {
  if (alive_ && wl_display_flush(display_) < 0 && errno != EAGAIN) Broke();
}

void WaylandConnection::Dispatch() {
  if (!alive_) return;
  // Events already queued first; then read what the socket holds, which the notifier says is
  // there, so the read does not wait.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return Broke();
  }
  wl_display_flush(display_);
  if (wl_display_read_events(display_) < 0) return Broke();
  if (wl_display_dispatch_pending(display_) < 0) return Broke();
  // A hangup leaves the socket readable with nothing to read.
  if (wl_display_get_error(display_) != 0) Broke();
}

bool WaylandConnection::Roundtrip() {
  if (!alive_ || wl_display_roundtrip(display_) < 0) {
    Broke();
    return false;
  }
  return true;
}

void WaylandConnection::Broke() {
  if (!alive_) return;
  alive_ = false;
  // A closed socket stays readable: the notifier would fire without end.
  if (notifier_) notifier_->setEnabled(false);
  if (onBroken_) onBroken_();
}

}  // namespace platform
