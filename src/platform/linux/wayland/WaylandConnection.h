#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_interface;

namespace platform {

// The tracker's own connection to the Wayland compositor, beside whatever the toolkit uses,
// read through the event loop as events come: the sources built on it hold what they were
// last told, and the per-second step asks the compositor nothing.
class WaylandConnection {
 public:
  // Nothing when WAYLAND_DISPLAY is not set (libwayland would try "wayland-0" on its own) or
  // the compositor cannot be reached. The globals are known when it returns.
  static std::unique_ptr<WaylandConnection> Open();
  ~WaylandConnection();

  struct Global {
    std::uint32_t name = 0;
    QByteArray interface;
    std::uint32_t version = 0;
  };
  // The version offered of `interface`; 0 when it is not offered.
  std::uint32_t Offered(const char* interface) const;
  // Binds the global of `interface` at no more than `maxVersion`; null when not offered.
  void* Bind(const wl_interface* interface, std::uint32_t maxVersion);
  // The first seat; null when there is none.
  wl_seat* Seat();

  // Sends what was asked; reads and dispatches what came without waiting.
  void Flush();
  void Dispatch();
  // Waits for the compositor to have answered everything asked so far (start only).
  bool Roundtrip();
  // False once the connection broke (the compositor ended): nothing it told holds any more.
  bool Alive() const { return alive_; }
  // Called when the connection breaks.
  void OnBroken(std::function<void()> f) { onBroken_ = std::move(f); }

 private:
  WaylandConnection() = default;
  void Broke();
  static void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  std::vector<Global> globals_;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool alive_ = true;
  std::function<void()> onBroken_;
};

}  // namespace platform
