#pragma once

#include <QDateTime>
#include <chrono>

namespace core {

// The local date of an instant without asking the time zone every time: the answer holds
// until the next local midnight, and the zone is asked again at least once a minute in case
// it changed. A clock set back is asked at once.
class LocalDay {
 public:
  QDate Of(qint64 msecsSinceEpoch);

 private:
  QDate day_;
  qint64 askedAt_ = 0;
  qint64 nextMidnight_ = 0;  // 0: nothing known yet
};

// Time as the models see it: the calendar for dates and midnight, and a clock that neither
// jumps with the wall clock nor runs while the computer sleeps, for elapsed times.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime Now() const = 0;
  virtual std::chrono::steady_clock::time_point Monotonic() const = 0;
  // Today's date; asked every second, so a clock may answer it more cheaply than Now().
  virtual QDate Today() const { return Now().date(); }
};

class SystemClock : public Clock {
 public:
  QDateTime Now() const override { return QDateTime::currentDateTime(); }
  // steady_clock is CLOCK_MONOTONIC on Linux, which stops while the system is suspended.
  std::chrono::steady_clock::time_point Monotonic() const override {
    return std::chrono::steady_clock::now();
  }
  // The local time of Now() reads the time zone's file anew each time.
  QDate Today() const override { return today_.Of(QDateTime::currentMSecsSinceEpoch()); }

 private:
  mutable LocalDay today_;
};

}  // namespace core
