#include "tracker/BusNotifications.h"

namespace tracker {

DesktopNotifications* CreateDesktopNotifications(std::function<QSystemTrayIcon*()> /*tray*/,
                                                 QObject* parent) {
  return new BusNotifications(QDBusConnection::sessionBus(), parent);
}

}  // namespace tracker
