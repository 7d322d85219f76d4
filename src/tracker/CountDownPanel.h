#pragma once

#include "core/Clock.h"
#include "core/FormStorage.h"
#include "core/SortedStrings.h"
#include "platform/Desktop.h"
#include "tracker/CountDownModel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace tracker {

class DesktopNotifications;
class StatusPanels;
class TformInputStrings;
class WindowPlacer;

// The countdown service of the main window: a number of minutes or an alarm at a time of day,
// its fields, its timer, its status bar and its keys. It is the window's panel
// `pFormCountDown`; the window around it owns the menu, the tray and the hiding, and follows
// the panel's signals.
class CountDownPanel : public QFrame {
  Q_OBJECT
 public:
  // `window` is the main window: Esc stops the ringing wherever the window's focus is.
  CountDownPanel(platform::Desktop& desktop, const core::Clock& clock, QWidget* window,
                 QWidget* parent);

  CountDownModel& model() { return countDown_; }
  const CountDownModel& model() const { return countDown_; }
  // The comment the user chose for the countdown (may be empty).
  QString comment() const { return edCountDownComment->text(); }
  // Start is possible with the fields as they are.
  bool CanStart() const;
  // The main menu's item for the countdown's time: "Alarm at: 07:05", "Count Down: 25" or
  // "Choose time...".
  QString MenuCaption() const;
  // Where the comment is chosen: the window's choice dialog, which the placer puts over the
  // window.
  void UseChoiceDialog(TformInputStrings* dialog, WindowPlacer* placer);
  // Where the alarm is shown besides the panel; its Stop stops the ringing.
  void UseNotifications(DesktopNotifications* notifications);

  // Event handlers, public so that the window's menu and the tests can drive them.
  void btCountDownStartClick();
  void btCountDownStopClick();
  void TimerCountDownTimer();
  void btInputCommentClick();
  void UpdateCountDownControls();

  // The texts that code sets, in the current language; the status bar's time panel fitted to
  // the font.
  void ApplyLanguageTexts();
  // The names a screen reader says for the panel, its two boxes and its status bar.
  void NameFrames();
  void RestoreFormStorage(const core::FormStorage& storage);
  void SaveFormStorage(core::FormStorage& storage) const;

  // Components, under the names the program uses everywhere.
  QFrame* BevelMode1;            // the sunken box around the alarm's fields
  QFrame* BevelMode2;            // the sunken box around the minutes' field
  QToolButton* SpeedButton2;     // the alarm clock's picture in front of the alarm's fields
  QLineEdit* edTimeAlarmHour;    // the alarm's hour
  QLabel* lTwoPoints;            // the colon between the alarm's hour and minute
  QLineEdit* edTimeAlarmMinute;  // the alarm's minute
  QToolButton* SpeedButton1;     // the hourglass picture in front of the minutes' field
  QLineEdit* edTimeCountDown;    // the minutes to count down
  QToolButton* btCountDownStart;
  QToolButton* btCountDownStop;
  QToolButton* btInputComment;  // opens the choice of the countdown's comment
  StatusPanels* StatusBar2;     // the countdown's status bar: comment or state, and time left
  QLabel* edCountDownComment;   // holds the chosen comment; never shown
  QTimer* TimerCountDown;       // steps the running countdown and the ringing
  // The comments offered in the choice dialog, kept between runs.
  core::SortedStrings slCountDownComment;

 signals:
  // Running or not, and whether Start is possible, changed: the menu and the tray follow.
  void controlsChanged();
  // A countdown started (the window may hide itself now).
  void started();
  // The user stopped the countdown or the ringing.
  void stopped();
  // A step of the running countdown, with the time left (a day fraction).
  void stepped(double left);
  // The time is up: the ringing begins.
  void ranOut();
  // A step of the ringing.
  void ringing();
  // The timer's step is over: what it changed on the screen can be sent.
  void stepDone();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::Desktop& desktop_;
  CountDownModel countDown_;
  DesktopNotifications* notifications_ = nullptr;
  TformInputStrings* choice_ = nullptr;
  WindowPlacer* placer_ = nullptr;
  QWidget* window_;
  // Esc stops the ringing while the window is in front; it is free otherwise.
  QShortcut* escStopsRinging_;
  // texts of the numbered strings 26 to 30
  QString sCountDown_, sTimeIsUp_, sStart_, sStop_, sNotActive_;
};

}  // namespace tracker
