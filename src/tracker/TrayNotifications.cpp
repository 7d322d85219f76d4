#include "tracker/TrayNotifications.h"

namespace tracker {

TrayNotifications::TrayNotifications(std::function<QSystemTrayIcon*()> tray, QObject* parent)
    : DesktopNotifications(parent), tray_(std::move(tray)) {
  showMessage = [](QSystemTrayIcon& icon, const QString& title, const QString& text,
                   QSystemTrayIcon::MessageIcon kind,
                   int ms) { icon.showMessage(title, text, kind, ms); };
}

TrayNotifications::~TrayNotifications() {
  // An alarm that rings no more must not stay on the screen after the program.
  CloseAlarm();
}

QSystemTrayIcon* TrayNotifications::ShownTray() {
  QSystemTrayIcon* tray = tray_ ? tray_() : nullptr;
  if (!tray || !tray->isVisible()) return nullptr;
  if (tray != connected_) {
    connected_ = tray;
    connect(tray, &QSystemTrayIcon::messageClicked, this, &TrayNotifications::MessageClicked);
  }
  return tray;
}

void TrayNotifications::ShowReminder(const QString& title, const QString& text) {
  QSystemTrayIcon* tray = ShownTray();
  if (!tray) return;
  // The reminder takes the place of a ringing alarm's message: a click on it stops nothing.
  alarmShown_ = false;
  showMessage(*tray, title, text, QSystemTrayIcon::Information, kReminderMs);
}

void TrayNotifications::ShowAlarm(const QString& title, const QString& text,
                                  const QString& stopCaption) {
  QSystemTrayIcon* tray = ShownTray();
  if (!tray) return;
  alarmShown_ = true;
  QString caption = stopCaption;
  caption.remove(u'&');  // a button's accelerator means nothing in a message
  // Shown like a button: a click on the message is that button.
  showMessage(*tray, title, text + QStringLiteral("\n[") + caption + u']', QSystemTrayIcon::Warning,
              kAlarmMs);
}

void TrayNotifications::CloseAlarm() {
  if (!alarmShown_) return;
  alarmShown_ = false;
  if (QSystemTrayIcon* tray = ShownTray()) showMessage(*tray, {}, {}, QSystemTrayIcon::NoIcon, 0);
}

void TrayNotifications::MessageClicked() {
  if (!alarmShown_) return;
  alarmShown_ = false;
  emit stopRequested();
}

}  // namespace tracker
