#pragma once

#include "options/FileNameEdit.h"
#include "options/OptionsPage.h"
#include "platform/Desktop.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTimer;
class QToolButton;

namespace options {

// The controls of the "Horalog" page, under the names the program uses.
struct HoralogControls {
  QCheckBox* cbAutoStart = nullptr;                   // start the tracker with the session
  QCheckBox* cbAutoStartTimer = nullptr;              // start counting when the tracker starts
  QCheckBox* cbAutoHide = nullptr;                    // hide the main window when counting starts
  QCheckBox* cbPauseScreenSaver = nullptr;            // pause while the screen saver runs
  QCheckBox* cbPauseIdle = nullptr;                   // pause after minutes without input ...
  QSpinBox* edPauseIdle = nullptr;                    // ... that many minutes
  FileNameEdit* edPlayScreenSaverActivate = nullptr;  // the sound played on pausing
  QToolButton* btPlayScreenSaver = nullptr;           // plays it, and stops it
  QToolButton* btStopScreenSaver = nullptr;
  QSpinBox* edSaveTime = nullptr;       // minutes between saves of the statistics
  QCheckBox* cbShowIcons = nullptr;     // application icons in the statistics and the task list
  QCheckBox* cbAnimatedIcon = nullptr;  // a turning clock as the tray icon while counting
  QLabel* imAnimIcon = nullptr;         // the preview of the turning clock ...
  QLabel* imIcon = nullptr;             // ... or of the still one
  QCheckBox* cbSpy = nullptr;           // kept for the stored setting; never shown
};

// The "Horalog" page: starting, pausing, saving and the tray icon.
class OptionsHoralogPage : public OptionsPage, public HoralogControls {
  Q_OBJECT
 public:
  explicit OptionsHoralogPage(platform::Desktop& desktop, QWidget* parent = nullptr);

  // Also reads whether the tracker starts with the session from the desktop's own entry.
  void Load(OptionSettings& settings) override;
  void ApplyLanguageTexts() override;
  // The preview shows the animated or the still icon; the animated one turns while the dialog
  // is shown.
  void UpdateAnimPreview();

 protected:
  void UpdateEnabling() override;

 private:
  void cbAnimatedIconClick();

  platform::Desktop& desktop_;
  QTimer* animTimer_;  // turns the animated preview
  int animFrame_ = 0;  // where its hand stands, of eight
};

}  // namespace options
