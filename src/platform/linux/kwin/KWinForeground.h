#pragma once

#include "platform/linux/kwin/KWinScript.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <memory>

class QDBusServiceWatcher;

namespace platform {

// The window in front as KWin tells it: our script, loaded into KWin over D-Bus, calls the
// object this class offers on the session bus (at kwin::kCallbackPath, under the tracker's
// own unique bus name, which the script names). Calls from anyone but KWin are passed over.
// When KWin starts anew (a crash, a restart of the desktop) the script is loaded again.
class KWinForeground : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.brannoc.Horalog.KWinForeground")
 public:
  // Nothing when there is no session bus or KWin refused the script. A KWin that is not on the
  // bus yet (the tracker started first, or KWin is starting anew) is waited for: the script is
  // loaded once it comes, and until then nothing is known.
  static std::unique_ptr<KWinForeground> Create();
  ~KWinForeground() override;

  const kwin::ForegroundReports& Reports() const { return reports_; }

 public Q_SLOTS:
  Q_SCRIPTABLE void Window(const QString& pid, const QString& resourceClass,
                           const QString& caption);
  Q_SCRIPTABLE void Closed(const QString& pid);

 private:
  KWinForeground() = default;
  // Writes the script, unloads a copy left by an earlier tracker and loads and runs ours.
  bool Load();
  bool FromKWin() const;

  kwin::ForegroundReports reports_;
  QString kwinOwner_;  // KWin's unique name on the bus
  QString scriptFile_;
  bool registered_ = false;
  QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace platform
