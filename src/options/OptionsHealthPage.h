#pragma once

#include "options/FileNameEdit.h"
#include "options/OptionsPage.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace options {

// The controls of the "Health Alarm" page, under the names the program uses.
struct HealthControls {
  QCheckBox* cbRemindEvery = nullptr;          // remind me to take a break every ...
  QSpinBox* edRemindEvery = nullptr;           // ... that many minutes
  QLineEdit* edRemindEveryMessage = nullptr;   // the break reminder's message
  FileNameEdit* edRemindEverySound = nullptr;  // and its sound, with its play and stop buttons
  QToolButton* btPlay = nullptr;
  QToolButton* btStop = nullptr;
  QCheckBox* cbRemindDone = nullptr;          // warn when the day's work passes ...
  QSpinBox* edRemindDone = nullptr;           // ... that many hours
  QCheckBox* cbRemindDoneAgain = nullptr;     // and again every ...
  QSpinBox* edRemindDoneAgain = nullptr;      // ... that many minutes
  QLineEdit* edRemindDoneMessage = nullptr;   // the warning's message
  FileNameEdit* edRemindDoneSound = nullptr;  // and its sound, with its play and stop buttons
  QToolButton* btPlay1 = nullptr;
  QToolButton* btStop1 = nullptr;
};

// The "Health Alarm" page: the break reminder and the warning after a long day.
class OptionsHealthPage : public OptionsPage, public HealthControls {
  Q_OBJECT
 public:
  explicit OptionsHealthPage(QWidget* parent = nullptr);

  void ApplyLanguageTexts() override;

 protected:
  void UpdateEnabling() override;
};

}  // namespace options
