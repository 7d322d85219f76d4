#include "tracker/TrayNotifications.h"

namespace tracker {

DesktopNotifications* CreateDesktopNotifications(std::function<QSystemTrayIcon*()> tray,
                                                 QObject* parent) {
  return new TrayNotifications(std::move(tray), parent);
}

}  // namespace tracker
