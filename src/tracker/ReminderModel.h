#pragma once

#include "options/OptionSettings.h"

#include <QString>
#include <optional>

namespace tracker {

// Break and day-limit reminders. A mark is a day total in whole seconds: every so many minutes
// of work for a break, the day's limit and, when asked for, every so many minutes past it.
//
// A reminder fires when the day's total reaches or passes a mark for the first time, not only
// in the one second that equals it: a late timer tick, a suspended laptop or a pause that
// resumes past a mark shows the reminder late instead of never, and passing several marks at
// once shows one reminder.
class ReminderModel {
 public:
  enum class Kind { None, Break, Limit };
  struct Reminder {
    Kind kind = Kind::None;
    QString sound;    // file to play, as entered (may be empty)
    QString message;  // text of the popup; empty shows none
  };

  explicit ReminderModel(const options::OptionSettings& options) : options_(options) {}

  // The day was (re)loaded: marks up to the next total seen count as passed already.
  void Reset() { last_.reset(); }

  // The check of one second of counting with the day's total in whole seconds. While the
  // options have changes not yet applied, nothing is shown and the marks wait.
  Reminder Check(qint64 totalSeconds, bool optionsPending);

 private:
  Kind Passed(qint64 from, qint64 to) const;

  const options::OptionSettings& options_;
  std::optional<qint64> last_;  // the total of the last check: marks up to it are done
};

}  // namespace tracker
