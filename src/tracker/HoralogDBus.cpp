#include "tracker/HoralogDBus.h"

#include "tracker/TrackerControl.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace tracker {

HoralogDBus::HoralogDBus(TrackerControl& control, QObject* parent)
    : QObject(parent), control_(control) {
  connect(&control_, &TrackerControl::statusChanged, this,
          [this](const TrackerStatus& status) { emit StatusChanged(status.ToMap()); });
}

HoralogDBus::~HoralogDBus() {
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterObject(QLatin1String(kPath));
  bus.unregisterService(QLatin1String(kService));
}

bool HoralogDBus::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // The first tracker keeps the name; a second one, of another data folder, is reached
  // through its own folder's channel.
  if (!bus.registerService(QLatin1String(kService))) return false;
  if (!bus.registerObject(QLatin1String(kPath), this,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)) {
    bus.unregisterService(QLatin1String(kService));
    return false;
  }
  registered_ = true;
  return true;
}

QString HoralogDBus::Start() { return control_.Start(); }

QString HoralogDBus::Stop() { return control_.Stop(); }

QVariantMap HoralogDBus::Status() { return control_.Status().ToMap(); }

}  // namespace tracker
