#include "platform/linux/SourceComposition.h"

#include <utility>

namespace platform {

SourceComposition::SourceComposition(ChosenSources chosen, AppIdTask appIdTask)
    : chosen_(std::move(chosen)),
      appIdTask_(std::move(appIdTask)),
      foreground_(std::move(chosen_.foreground)),
      foregroundName_(chosen_.foregroundName) {
  if (foreground_) foreground_->WhenGivingUp([this](const QString& why) { GiveUp(why); });
}

SourceComposition::~SourceComposition() {
  if (foreground_) foreground_->WhenGivingUp({});
}

void SourceComposition::GiveUp(const QString& why) {
  chosen_.foregroundProblem = why;
  retired_ = std::move(foreground_);
  foreground_ = chosen_.fallback;
  foregroundName_ = chosen_.fallbackName;
}

FrontWindow SourceComposition::Foreground() {
  retired_.reset();
  hidden_ = false;
  program_.clear();
  if (!foreground_) return {};
  // A window in front that names neither its process nor its app id belongs to a program
  // that cannot be told: its time is unknown, not the last program's that was seen.
  const FrontWindow w = foreground_->Front();
  FrontWindow result;
  result.pid = w.pid;
  result.title = w.title;
  result.since = w.since;
  if (w.pid == 0 && w.xClient && chosen_.xClients) {
    // An X client that does not state its pid: Xwayland knows it by the client's connection.
    const FrontWindow x = chosen_.xClients->Front();
    if (x.pid != 0) {
      result.pid = x.pid;
      return result;
    }
  }
  if (w.pid == 0 && w.appId) {
    program_ = appIdTask_ ? appIdTask_(*w.appId) : QString();
    hidden_ = program_.isEmpty();
  }
  hidden_ = hidden_ || w.hidden;
  return result;
}

bool SourceComposition::ForegroundVisible() const {
  return foreground_ && foreground_->Known() && !hidden_;
}

std::uint64_t SourceComposition::FrontStamp(std::int64_t pid) const {
  return chosen_.xClients ? chosen_.xClients->FrontStamp(pid) : 0;
}

bool SourceComposition::HelperAdviceDue(const std::function<bool()>& locked) {
  return foreground_ && foreground_->HelperAdviceDue(locked);
}

std::optional<std::int64_t> SourceComposition::IdleMilliseconds() const {
  if (!chosen_.idle) return std::nullopt;
  return chosen_.idle->IdleMilliseconds();
}

bool SourceComposition::IdleHonoursInhibitors() const {
  return chosen_.idle && chosen_.idle->HonoursInhibitors();
}

bool SourceComposition::Locked() {
  for (const std::shared_ptr<LockSource>& lock : chosen_.locks)
    if (lock->Active()) return true;
  return false;
}

}  // namespace platform
