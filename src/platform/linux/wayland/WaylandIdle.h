#pragma once

#include "platform/linux/IdleSince.h"
#include "platform/linux/Sources.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class WaylandConnection;

// The idle time as the compositor tells it through a notification: "idle" once no input came
// for the notification's timeout, "resumed" at the next input. Until the first it is under the
// timeout, and reads as 0; after it, the timeout plus the time since.
class WaylandIdle : public IdleSource {
 public:
  enum class Protocol { ExtIdleNotify, KdeIdle };
  // Nothing when the compositor does not offer `protocol` or has no seat.
  static std::unique_ptr<WaylandIdle> Create(WaylandConnection& connection, Protocol protocol);
  ~WaylandIdle() override;

  // Nothing once the connection broke.
  std::optional<std::int64_t> IdleMilliseconds() const override;
  // ext-idle-notify of version 2: input alone counts, and an inhibitor (a playing video) does
  // not keep the user "active".
  bool HonoursInhibitors() const override { return !inputOnly_; }

  static constexpr std::uint32_t kTimeoutMs = 5000;

 private:
  explicit WaylandIdle(WaylandConnection& connection) : connection_(connection) {}
  void Idled();
  void Resumed();
  struct Listeners;

  WaylandConnection& connection_;
  Protocol protocol_ = Protocol::ExtIdleNotify;
  void* notifier_ = nullptr;
  void* notification_ = nullptr;
  bool inputOnly_ = false;
  IdleSince idle_;
};

}  // namespace platform
