#pragma once

#include "platform/linux/Sources.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QDBusConnection;

namespace platform {

class BusSignals;

// The lock and the screen saver as the session's D-Bus services tell them: logind's
// LockedHint of this session (most desktops set it when they lock), and the desktop's
// org.freedesktop.ScreenSaver. Both are followed by their signals; a service is asked only
// when no signal can be had, and whether it is there at all is asked again now and then.
class SessionLock : public LockSource {
 public:
  // The saver service org.freedesktop.ScreenSaver, or another of the same methods and signal
  // (GNOME's org.gnome.ScreenSaver, which is started when first asked).
  explicit SessionLock(QString saverService = QStringLiteral("org.freedesktop.ScreenSaver"),
                       QString saverPath = QStringLiteral("/org/freedesktop/ScreenSaver"));
  ~SessionLock() override;
  // The session is locked, as logind knows it.
  bool Locked();
  // The desktop's screen saver service says it is active.
  bool SaverActive();
  // Either.
  bool Active() override { return Locked() || SaverActive(); }

 private:
  QString saverService_;
  QString saverPath_;
  bool saverServiceKnown_ = false;
  bool saverWatched_ = false;
  bool loginWatched_ = false;
  std::unique_ptr<BusSignals> signals_;
  BusSignals& Signals();
  // Follows the LockedHint of the session by its signals; false when that cannot be done.
  bool WatchLogin(QDBusConnection& bus);
  QDateTime saverServiceChecked_;
  bool loginServiceKnown_ = false;
  QDateTime loginServiceChecked_;
};

}  // namespace platform
