#include "ControlBus.h"
#include "tracker/HoralogDBus.h"
#include "tracker/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QThread>

namespace controlbus {

const char kUsage[] =
    "none runs; an installed tracker is started by the session bus for --start and --stop.\n"
    "The tracker also answers on the session bus as org.brannoc.Horalog,\n"
    "object /Horalog (Start, Stop, Status, signal StatusChanged).\n"
    "\n"
    "Environment:\n"
    "  HORALOG_FOREGROUND=kwin|gnome|sway|hyprland|wlr|x11|none\n"
    "                 the source that tells the application in front\n"
    "  HORALOG_IDLE=ext-idle-notify|kde-idle|gnome|x11|none\n"
    "                 the source of the idle time\n";

std::unique_ptr<QObject> Publish(tracker::TrackerControl& control) {
  auto bus = std::make_unique<tracker::HoralogDBus>(control);
  bus->Register();
  return bus;
}

// A copy elsewhere than the installed one is never started this way (the caller asks only for
// an installed tracker): the bus would start the installed one, which keeps its data in
// another folder.
bool StartTracker(const QString& dataFolder, QString& why) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QDBusReply<uint> started =
      bus.call(QDBusMessage::createMethodCall(
                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"))
                   << QLatin1String(tracker::HoralogDBus::kService) << 0u,
               QDBus::Block, 30000);
  if (!started.isValid()) {
    // No service file is no failure: the tracker is simply not installed for the bus.
    if (started.error().type() != QDBusError::ServiceUnknown) why = started.error().message();
    return false;
  }
  // 2: the name has an owner already, a tracker of another data folder.
  if (started.value() != 1) return false;
  // The name is taken before the window is up; the channel answers once the tracker runs.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 20000) {
    if (tracker::SingleInstance::Ask(dataFolder, "status", 1000)) return true;
    QThread::msleep(100);
  }
  return false;
}

}  // namespace controlbus
