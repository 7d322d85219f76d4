#pragma once

#include "tracker/DesktopNotifications.h"

#include <QDBusConnection>

namespace tracker {

// Reminders and the ringing alarm as notifications of the desktop (the freedesktop
// notification service on the session bus), besides the popup and the beep, which many
// machines do not sound. Where no such service runs, nothing is shown and nothing waits.
class BusNotifications : public DesktopNotifications {
  Q_OBJECT
 public:
  explicit BusNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                            QObject* parent = nullptr);
  ~BusNotifications() override;

  void ShowReminder(const QString& title, const QString& text) override;
  // The alarm's notification stays and offers `stopCaption` as an action.
  void ShowAlarm(const QString& title, const QString& text, const QString& stopCaption) override;
  void CloseAlarm() override;

  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kStopAction = "stop";

 private slots:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  void Notify(const QString& title, const QString& text, const QStringList& actions, uchar urgency,
              int timeoutMs, bool alarm);
  void Close(uint id);

  QDBusConnection bus_;
  uint alarmId_ = 0;
  // The alarm's notification was asked for and its number is still to come.
  bool alarmAsked_ = false;
  // The ringing ended before the service said which notification is the alarm's.
  bool closeAlarm_ = false;
};

}  // namespace tracker
