#pragma once

#include "tracker/DesktopNotifications.h"

#include <QSystemTrayIcon>

namespace tracker {

// Reminders and the alarm as the tray icon's messages (the balloons and toasts of Windows).
// A message offers no buttons: a click on the alarm's message stops the ringing, and the
// message says so.
class TrayNotifications : public DesktopNotifications {
  Q_OBJECT
 public:
  explicit TrayNotifications(std::function<QSystemTrayIcon*()> tray, QObject* parent = nullptr);
  ~TrayNotifications() override;

  void ShowReminder(const QString& title, const QString& text) override;
  void ShowAlarm(const QString& title, const QString& text, const QString& stopCaption) override;
  void CloseAlarm() override;

  // How a message reaches the icon; tests look at it here. Empty title and text take the
  // message that shows away.
  std::function<void(QSystemTrayIcon& tray, const QString& title, const QString& text,
                     QSystemTrayIcon::MessageIcon icon, int ms)>
      showMessage;

  // How long a reminder stays; the alarm's message stays as long as the system lets it.
  static constexpr int kReminderMs = 10000;
  static constexpr int kAlarmMs = 60000;

 private:
  // The icon when it shows in a tray; messages of an icon that is not there reach no one.
  QSystemTrayIcon* ShownTray();
  void MessageClicked();

  std::function<QSystemTrayIcon*()> tray_;
  QSystemTrayIcon* connected_ = nullptr;
  // The message that shows is the ringing alarm's.
  bool alarmShown_ = false;
};

}  // namespace tracker
