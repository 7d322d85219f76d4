#include "tracker/ReminderModel.h"

#include <cmath>

namespace tracker {

namespace {

// Marks start, start + step, start + 2 step ...: is one of them in (from, to]?
bool StepIn(qint64 from, qint64 to, qint64 start, qint64 step) {
  if (step <= 0 || to < start) return false;
  if (from < start) return true;
  return (to - start) / step > (from - start) / step;
}

}  // namespace

ReminderModel::Kind ReminderModel::Passed(qint64 from, qint64 to) const {
  using options::OptionSettings;
  if (options_.Bool(QStringLiteral("cbRemindDone.Checked"))) {
    const qint64 limit = std::llround(options_.Int(QStringLiteral("edRemindDone.Value")) * 3600.0);
    if (from < limit && to >= limit) return Kind::Limit;
    if (options_.Bool(QStringLiteral("cbRemindDoneAgain.Checked")) &&
        StepIn(std::max(from, limit), to, limit,
               std::llround(options_.Int(QStringLiteral("edRemindDoneAgain.Value")) * 60.0)))
      return Kind::Limit;
  }
  if (options_.Bool(QStringLiteral("cbRemindEvery.Checked"))) {
    const qint64 every = std::llround(options_.Int(QStringLiteral("edRemindEvery.Value")) * 60.0);
    // the total 0 is no mark
    if (StepIn(std::max<qint64>(from, 0), to, every, every)) return Kind::Break;
  }
  return Kind::None;
}

ReminderModel::Reminder ReminderModel::Check(qint64 totalSeconds, bool optionsPending) {
  // The first second seen after a load may itself be a mark.
  if (!last_) last_ = totalSeconds - 1;
  // Time taken back (time away from the desk) or a new day: the marks above the total are to
  // come again.
  if (totalSeconds < *last_) last_ = totalSeconds;
  if (optionsPending) return {};
  const Kind kind = Passed(*last_, totalSeconds);
  last_ = totalSeconds;
  switch (kind) {
    case Kind::Break:
      return {kind, options_.Text(QStringLiteral("edRemindEverySound.Text")),
              options_.Text(QStringLiteral("edRemindEveryMessage.Text"))};
    case Kind::Limit:
      return {kind, options_.Text(QStringLiteral("edRemindDoneSound.Text")),
              options_.Text(QStringLiteral("edRemindDoneMessage.Text"))};
    case Kind::None:
      break;
  }
  return {};
}

}  // namespace tracker
