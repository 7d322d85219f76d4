#include "platform/linux/wayland/WaylandIdle.h"

#include "platform/linux/wayland/WaylandConnection.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace platform {

struct WaylandIdle::Listeners {
  static void ExtIdled(void* data, ext_idle_notification_v1*) {
    static_cast<WaylandIdle*>(data)->Idled();
  }
  static void ExtResumed(void* data, ext_idle_notification_v1*) {
    static_cast<WaylandIdle*>(data)->Resumed();
  }
  static void KdeIdle(void* data, org_kde_kwin_idle_timeout*) {
    static_cast<WaylandIdle*>(data)->Idled();
  }
  static void KdeResumed(void* data, org_kde_kwin_idle_timeout*) {
    static_cast<WaylandIdle*>(data)->Resumed();
  }
};

std::unique_ptr<WaylandIdle> WaylandIdle::Create(WaylandConnection& connection, Protocol protocol) {
  wl_seat* seat = connection.Seat();
  if (!seat) return nullptr;
  std::unique_ptr<WaylandIdle> idle(new WaylandIdle(connection));
  idle->protocol_ = protocol;
  if (protocol == Protocol::ExtIdleNotify) {
    auto* notifier =
        static_cast<ext_idle_notifier_v1*>(connection.Bind(&ext_idle_notifier_v1_interface, 2));
    if (!notifier) return nullptr;
    idle->notifier_ = notifier;
    ext_idle_notification_v1* n = nullptr;
    if (ext_idle_notifier_v1_get_version(notifier) >= 2) {
      n = ext_idle_notifier_v1_get_input_idle_notification(notifier, kTimeoutMs, seat);
      idle->inputOnly_ = true;
    } else {
      n = ext_idle_notifier_v1_get_idle_notification(notifier, kTimeoutMs, seat);
    }
    static const ext_idle_notification_v1_listener listener = {&Listeners::ExtIdled,
                                                               &Listeners::ExtResumed};
    ext_idle_notification_v1_add_listener(n, &listener, idle.get());
    idle->notification_ = n;
  } else {
    auto* manager =
        static_cast<org_kde_kwin_idle*>(connection.Bind(&org_kde_kwin_idle_interface, 1));
    if (!manager) return nullptr;
    idle->notifier_ = manager;
    org_kde_kwin_idle_timeout* t = org_kde_kwin_idle_get_idle_timeout(manager, seat, kTimeoutMs);
    static const org_kde_kwin_idle_timeout_listener listener = {&Listeners::KdeIdle,
                                                                &Listeners::KdeResumed};
    org_kde_kwin_idle_timeout_add_listener(t, &listener, idle.get());
    idle->notification_ = t;
  }
  connection.Flush();
  return idle;
}

WaylandIdle::~WaylandIdle() {
  if (protocol_ == Protocol::ExtIdleNotify) {
    if (notification_)
      ext_idle_notification_v1_destroy(static_cast<ext_idle_notification_v1*>(notification_));
    if (notifier_) ext_idle_notifier_v1_destroy(static_cast<ext_idle_notifier_v1*>(notifier_));
  } else {
    if (notification_)
      org_kde_kwin_idle_timeout_release(static_cast<org_kde_kwin_idle_timeout*>(notification_));
    if (notifier_) org_kde_kwin_idle_destroy(static_cast<org_kde_kwin_idle*>(notifier_));
  }
  connection_.Flush();
}

void WaylandIdle::Idled() { idle_.Idled(IdleSince::Clock::now(), kTimeoutMs); }

void WaylandIdle::Resumed() { idle_.Resumed(); }

std::optional<std::int64_t> WaylandIdle::IdleMilliseconds() const {
  if (!connection_.Alive()) return std::nullopt;
  return idle_.Milliseconds(IdleSince::Clock::now());
}

}  // namespace platform
