#include "tracker/PauseModel.h"

namespace tracker {

qint64 PauseModel::idleLimitMs() const {
  if (!options_.Bool(QStringLiteral("cbPauseIdle.Checked"))) return 0;
  return qint64(options_.Int(QStringLiteral("edPauseIdle.Value"))) * 60'000;
}

bool PauseModel::AskIdle(bool counting, bool secondTick,
                         std::chrono::steady_clock::time_point now) const {
  const bool away = paused_ == Reason::Away;
  const qint64 limit = idleLimitMs();
  if (limit <= 0 || !(away || (counting && secondTick))) return false;
  if (away || !lastIdle_) return true;
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - idleAskedAt_).count();
  return *lastIdle_ + since >= limit - 1000;
}

void PauseModel::IdleAnswered(std::optional<qint64> idleMs,
                              std::chrono::steady_clock::time_point now) {
  lastIdle_ = idleMs;
  idleAskedAt_ = now;
}

PauseModel::Decision PauseModel::Check(bool counting, bool saverRunning,
                                       std::optional<qint64> idleMs) {
  // A user who unticks "Pause when screen saver runs" expects no pause for it.
  const bool saver = saverRunning && options_.Bool(QStringLiteral("cbPauseScreenSaver.Checked"));
  const qint64 limit = idleLimitMs();
  const bool away = limit > 0 && idleMs && *idleMs >= limit;
  if (counting) {
    if (saver) return {Action::Pause, Reason::ScreenSaver, 0};
    if (away) return {Action::Pause, Reason::Away, *idleMs};
    return {};
  }
  switch (paused_) {
    case Reason::ScreenSaver:
      // The saver is gone; the user may still be away, which the next ticks see.
      if (!saverRunning) return {Action::Resume, Reason::ScreenSaver, 0};
      break;
    case Reason::Away:
      // Any input resets the idle time; the screen saver coming on in the meantime is no input.
      if (!saverRunning && idleMs && *idleMs < limit) return {Action::Resume, Reason::Away, 0};
      if (limit == 0 && !saverRunning) return {Action::Resume, Reason::Away, 0};
      break;
    case Reason::None:
      break;
  }
  return {};
}

}  // namespace tracker
