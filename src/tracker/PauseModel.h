#pragma once

#include "options/OptionSettings.h"

#include <QtGlobal>
#include <chrono>
#include <optional>

namespace tracker {

// When counting pauses by itself, and when it comes back: while the screen saver runs (or the
// session is locked), and when nobody has touched the keyboard or the mouse for a while. A
// stop by the user is never undone: only a pause that this model started is resumed.
class PauseModel {
 public:
  enum class Reason { None, ScreenSaver, Away };
  enum class Action { None, Pause, Resume };
  struct Decision {
    Action action = Action::None;
    Reason reason = Reason::None;
    // For a pause because the user is away: the time since the last input, which was no work
    // and is taken back from the day.
    qint64 awayMs = 0;
  };

  explicit PauseModel(const options::OptionSettings& options) : options_(options) {}

  // The check of one timer tick. `counting` is whether time is being counted now,
  // `saverRunning` what the last search found, `idleMs` the time since the last input (nothing
  // when the system cannot tell).
  Decision Check(bool counting, bool saverRunning, std::optional<qint64> idleMs);

  // The pause the tracker is in (None while not paused).
  Reason paused() const { return paused_; }
  // Counting was paused and then the user stopped or started by hand: no more resuming.
  void Forget() { paused_ = Reason::None; }
  // After an action was carried out.
  void Paused(Reason reason) { paused_ = reason; }

  qint64 idleLimitMs() const;

  // Whether the tick at `now` asks the desktop for the idle time (`secondTick`: a tick that
  // ends a second). Never without a limit. At every tick while paused for being away, so that
  // the first input goes on counting at once; otherwise at most once a second while counting,
  // and only once the limit can have been reached since the last answer: the idle time grows
  // no faster than the clock, so asking sooner would tell nothing that changes the decision.
  bool AskIdle(bool counting, bool secondTick, std::chrono::steady_clock::time_point now) const;
  // The desktop's answer to the question asked at `now` (nothing when it cannot tell).
  void IdleAnswered(std::optional<qint64> idleMs, std::chrono::steady_clock::time_point now);
  // The last answer, which the ticks check until the next one.
  std::optional<qint64> lastIdle() const { return lastIdle_; }
  // Counting starts anew: the next tick asks.
  void ForgetIdle() { lastIdle_.reset(); }

 private:
  const options::OptionSettings& options_;
  Reason paused_ = Reason::None;
  std::optional<qint64> lastIdle_;
  std::chrono::steady_clock::time_point idleAskedAt_;
};

}  // namespace tracker
