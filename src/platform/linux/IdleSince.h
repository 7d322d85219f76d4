#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// The idle time as a desktop tells it by events, not by answers: "idle" once no input came for
// a while (how long it was then, usually the watch's limit), "resumed" at the next input. In
// between the idle time is what it was then plus the time since; before the first "idle" and
// after "resumed" it is under the limit and reads as 0. The caller gives the time, so that
// the sum can be tested without waiting.
class IdleSince {
 public:
  using Clock = std::chrono::steady_clock;

  // The desktop said idle at `at`, after `idleMs` without input; a later "idle" replaces it.
  void Idled(Clock::time_point at, std::int64_t idleMs);
  void Resumed() { idle_ = false; }
  bool Idle() const { return idle_; }
  // The idle time at `now`; a `now` before the "idle" counts as the moment itself.
  std::int64_t Milliseconds(Clock::time_point now) const;

 private:
  bool idle_ = false;
  std::int64_t idleMs_ = 0;
  Clock::time_point at_;
};

}  // namespace platform
