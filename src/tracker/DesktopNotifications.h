#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSystemTrayIcon;

namespace tracker {

// Reminders and the ringing alarm as notifications of the desktop, besides the popup and the
// beep, which many machines do not sound. Where the desktop shows none, nothing is shown and
// nothing waits.
class DesktopNotifications : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // A reminder, gone after the desktop's usual time.
  virtual void ShowReminder(const QString& title, const QString& text) = 0;
  // The alarm rings: its notification stays while it may and lets the user stop the ringing
  // (`stopCaption` names that choice).
  virtual void ShowAlarm(const QString& title, const QString& text, const QString& stopCaption) = 0;
  // The ringing ended here: its notification goes.
  virtual void CloseAlarm() = 0;

 signals:
  // Stop was chosen on the alarm's notification.
  void stopRequested();
};

// The notifications of the system being built for: the desktop's notification service on
// Linux, the tray icon's messages on Windows (`tray` gives the icon once it exists).
DesktopNotifications* CreateDesktopNotifications(std::function<QSystemTrayIcon*()> tray,
                                                 QObject* parent);

}  // namespace tracker
