#include "platform/linux/IdleSince.h"

#include <algorithm>

namespace platform {

void IdleSince::Idled(Clock::time_point at, std::int64_t idleMs) {
  idle_ = true;
  at_ = at;
  idleMs_ = idleMs;
}

std::int64_t IdleSince::Milliseconds(Clock::time_point now) const {
  if (!idle_) return 0;
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - at_).count();
  return idleMs_ + std::max<std::int64_t>(since, 0);
}

}  // namespace platform
