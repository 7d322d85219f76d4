#pragma once

#include <QString>

namespace options {

// Which controls of the "Health Alarm" page can be used, from its three check boxes.
struct HealthEnabling {
  bool remindEvery = false;      // edRemindEvery, its message, its sound and buttons
  bool remindDone = false;       // edRemindDone, cbRemindDoneAgain, its message, sound, buttons
  bool remindDoneAgain = false;  // edRemindDoneAgain

  static HealthEnabling From(bool remindEvery, bool remindDone, bool remindDoneAgain) {
    return {remindEvery, remindDone, remindDone && remindDoneAgain};
  }
  bool operator==(const HealthEnabling&) const = default;
};

// The file that a sound setting names: one pair of surrounding double quotes removed (the file
// dialog adds them around a name with a blank). Empty when there is nothing to play.
QString SoundFileName(const QString& setting);

}  // namespace options
