#include "tracker/BusNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace tracker {

namespace {

const char kInterface[] = "org.freedesktop.Notifications";

QString Str(const char* s) { return QString::fromLatin1(s); }

}  // namespace

BusNotifications::BusNotifications(QDBusConnection bus, QObject* parent)
    : DesktopNotifications(parent), bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;
  bus_.connect(Str(kService), Str(kPath), Str(kInterface), QStringLiteral("ActionInvoked"), this,
               SLOT(ActionInvoked(uint, QString)));
  bus_.connect(Str(kService), Str(kPath), Str(kInterface), QStringLiteral("NotificationClosed"),
               this, SLOT(NotificationClosed(uint, uint)));
}

BusNotifications::~BusNotifications() {
  // An alarm that rings no more must not stay on the screen after the program.
  if (alarmId_) Close(alarmId_);
}

void BusNotifications::ShowReminder(const QString& title, const QString& text) {
  Notify(title, text, {}, 1, -1, false);
}

void BusNotifications::ShowAlarm(const QString& title, const QString& text,
                                 const QString& stopCaption) {
  // One alarm notification at a time: a new one takes the place of the last.
  Notify(title, text, {Str(kStopAction), stopCaption}, 2, 0, true);
}

void BusNotifications::CloseAlarm() {
  if (alarmId_) {
    Close(std::exchange(alarmId_, 0));
  } else if (alarmAsked_) {
    closeAlarm_ = true;
  }
}

void BusNotifications::Notify(const QString& title, const QString& text, const QStringList& actions,
                              uchar urgency, int timeoutMs, bool alarm) {
  if (!bus_.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(Str(kService), Str(kPath), Str(kInterface),
                                                     QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgency));
  // The launcher's name, so that the desktop groups the notifications under it.
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.brannoc.Horalog"));
  // Services that show markup read "<" and "&" as markup; the texts are the user's own.
  call << QStringLiteral("Horalog") << (alarm ? alarmId_ : 0u) << QStringLiteral("horalog") << title
       << text.toHtmlEscaped() << actions << hints << timeoutMs;
  if (alarm) {
    alarmAsked_ = true;
    closeAlarm_ = false;
  }
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, alarm](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (!alarm) return;
            alarmAsked_ = false;
            // No service: nothing to close later.
            if (reply.isError()) return;
            alarmId_ = reply.value();
            if (std::exchange(closeAlarm_, false)) Close(std::exchange(alarmId_, 0));
          });
}

void BusNotifications::Close(uint id) {
  QDBusMessage call = QDBusMessage::createMethodCall(Str(kService), Str(kPath), Str(kInterface),
                                                     QStringLiteral("CloseNotification"));
  call << id;
  bus_.asyncCall(call);
}

void BusNotifications::ActionInvoked(uint id, const QString& action) {
  if (id == 0 || id != alarmId_ || action != Str(kStopAction)) return;
  emit stopRequested();
}

void BusNotifications::NotificationClosed(uint id, uint /*reason*/) {
  if (id != 0 && id == alarmId_) alarmId_ = 0;
}

}  // namespace tracker
