#include "core/Clock.h"

namespace core {

QDate LocalDay::Of(qint64 msecsSinceEpoch) {
  constexpr qint64 kAskAgainMs = 60'000;
  if (nextMidnight_ != 0 && msecsSinceEpoch >= askedAt_ &&
      msecsSinceEpoch - askedAt_ < kAskAgainMs && msecsSinceEpoch < nextMidnight_)
    return day_;
  day_ = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).date();
  askedAt_ = msecsSinceEpoch;
  // A midnight that the zone skips (a change of summer time at 0:00) is no bound: the zone
  // is then asked again each time, which is always right.
  const QDateTime midnight(day_.addDays(1), QTime(0, 0));
  nextMidnight_ = midnight.isValid() && midnight.time() == QTime(0, 0)
                      ? midnight.toMSecsSinceEpoch()
                      : msecsSinceEpoch + 1;
  return day_;
}

}  // namespace core
