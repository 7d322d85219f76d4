#include "platform/linux/dbus/SessionLock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include <utility>

namespace platform {

// The lock and the screen saver as the desktop's services last said over D-Bus. They tell of
// each change with a signal, so that a second in which nothing changed asks no service and
// wakes no thread; now and then they are asked anyway, in case a signal was missed.
class BusSignals : public QObject {
  Q_OBJECT
 public:
  bool lockedKnown = false;
  bool locked = false;
  bool saverKnown = false;
  bool saverActive = false;

 public Q_SLOTS:
  void LoginPropertiesChanged(const QString& interface, const QVariantMap& changed,
                              const QStringList& invalidated) {
    Q_UNUSED(interface)
    const QString key = QStringLiteral("LockedHint");
    if (changed.contains(key))
      locked = changed.value(key).toBool();
    else if (invalidated.contains(key))
      lockedKnown = false;
  }
  void SaverActiveChanged(bool active) { saverActive = active; }
};

namespace {

// An answer of a service that lacks the method, object or property asked for: asking again
// a second later gets the same.
bool Settled(QDBusError::ErrorType error) {
  switch (error) {
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownProperty:
    case QDBusError::ServiceUnknown:
    case QDBusError::InvalidArgs:
      return true;
    default:
      return false;
  }
}

}  // namespace

SessionLock::SessionLock(QString saverService, QString saverPath)
    : saverService_(std::move(saverService)), saverPath_(std::move(saverPath)) {}
SessionLock::~SessionLock() = default;

BusSignals& SessionLock::Signals() {
  if (!signals_) signals_ = std::make_unique<BusSignals>();
  return *signals_;
}

bool SessionLock::WatchLogin(QDBusConnection& bus) {
  // The signals come from the session's own object, not from the "auto" alias that any
  // process may ask.
  const QString service = QStringLiteral("org.freedesktop.login1");
  QDBusMessage get = QDBusMessage::createMethodCall(
      service, QStringLiteral("/org/freedesktop/login1/session/auto"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("Id");
  const QDBusReply<QDBusVariant> id = bus.call(get, QDBus::Block, 200);
  if (!id.isValid()) return false;
  QDBusMessage find = QDBusMessage::createMethodCall(
      service, QStringLiteral("/org/freedesktop/login1"),
      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSession"));
  find << id.value().variant().toString();
  const QDBusReply<QDBusObjectPath> path = bus.call(find, QDBus::Block, 200);
  if (!path.isValid()) return false;
  return bus.connect(service, path.value().path(),
                     QStringLiteral("org.freedesktop.DBus.Properties"),
                     QStringLiteral("PropertiesChanged"), &Signals(),
                     SLOT(LoginPropertiesChanged(QString, QVariantMap, QStringList)));
}

bool SessionLock::Locked() {
  // Most desktops tell logind when they lock the session; its LockedHint says so to anyone.
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  BusSignals& heard = Signals();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (!loginServiceChecked_.isValid() || loginServiceChecked_.secsTo(now) > 30) {
    loginServiceChecked_ = now;
    loginServiceKnown_ =
        bus.interface() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1")).value();
    heard.lockedKnown = false;
    if (loginServiceKnown_ && !loginWatched_) loginWatched_ = WatchLogin(bus);
  }
  if (!loginServiceKnown_) return false;
  if (heard.lockedKnown) return heard.locked;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"),
      QStringLiteral("/org/freedesktop/login1/session/auto"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
  const QDBusReply<QDBusVariant> locked = bus.call(call, QDBus::Block, 200);
  heard.locked = locked.isValid() && locked.value().variant().toBool();
  // Without the signal the service is asked every second, as it must be. A service that has
  // no such session or property (a logind without the "auto" alias) has nothing to tell: it
  // is asked again with the next look at the service, not every second. One that did not
  // answer in time is.
  heard.lockedKnown = locked.isValid() ? loginWatched_ : Settled(locked.error().type());
  return heard.locked;
}

bool SessionLock::SaverActive() {
  // The desktop's screen saver service, when the session has one. Whether it is there is asked
  // again now and then, not every second.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QString& service = saverService_;
  const QString& path = saverPath_;
  BusSignals& heard = Signals();
  if (!saverServiceChecked_.isValid() || saverServiceChecked_.secsTo(now) > 30) {
    saverServiceChecked_ = now;
    // One that the bus starts on demand is there as well: the call below starts it.
    saverServiceKnown_ =
        bus.interface() && (bus.interface()->isServiceRegistered(service).value() ||
                            bus.interface()->activatableServiceNames().value().contains(service));
    heard.saverKnown = false;
    if (saverServiceKnown_ && !saverWatched_)
      saverWatched_ = bus.connect(service, path, service, QStringLiteral("ActiveChanged"), &heard,
                                  SLOT(SaverActiveChanged(bool)));
  }
  if (!saverServiceKnown_) return false;
  if (heard.saverKnown) return heard.saverActive;
  // A plain call: an interface object would ask the service to describe itself.
  const QDBusMessage call =
      QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"));
  const QDBusReply<bool> active = bus.call(call, QDBus::Block, 200);
  heard.saverActive = active.isValid() && active.value();
  // A service without GetActive (some desktops offer only the inhibiting part) has nothing to
  // tell: it is not asked again every second. One that did not answer in time is.
  heard.saverKnown = active.isValid() ? saverWatched_ : Settled(active.error().type());
  return heard.saverActive;
}

}  // namespace platform

#include "SessionLock.moc"
