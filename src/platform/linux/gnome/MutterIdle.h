#pragma once

#include "platform/linux/IdleSince.h"
#include "platform/linux/Sources.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// The idle time as Mutter's org.gnome.Mutter.IdleMonitor tells it, without asking every
// second: an idle watch fires once no input came for kTimeoutMs, a user-active watch at the
// next input (after which Mutter drops it, so it is set again at each idle). Under the timeout
// the time reads as 0; after it, the idle time Mutter gave when the watch fired plus the time
// since.
class MutterIdle : public QObject, public IdleSource {
  Q_OBJECT
 public:
  // Nothing when Mutter's monitor does not answer.
  static std::unique_ptr<MutterIdle> Create();
  ~MutterIdle() override;

  // Nothing once the monitor went away.
  std::optional<std::int64_t> IdleMilliseconds() const override;
  // Mutter counts input alone.
  bool HonoursInhibitors() const override { return false; }

  static constexpr std::uint32_t kTimeoutMs = 5000;

 private Q_SLOTS:
  void WatchFired(uint id);

 private:
  MutterIdle() = default;
  bool AddWatches();

  uint idleWatch_ = 0;
  uint activeWatch_ = 0;
  bool alive_ = true;
  IdleSince idle_;
};

}  // namespace platform
