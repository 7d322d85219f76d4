#pragma once

#include "platform/linux/Sources.h"
#include "platform/linux/kwin/KWinScript.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QDBusMessage;
class QDBusPendingCall;
class QDBusServiceWatcher;
class QTimer;

namespace platform {

// The window in front as KWin tells it: our script, loaded into KWin over D-Bus, calls the
// object this class offers on the session bus (at kwin::kCallbackPath, under the tracker's
// own unique bus name, which the script names). Calls from anyone but KWin are passed over.
// When KWin starts anew (a crash, a restart of the desktop) the script is loaded again.
// Every question to KWin is asked without waiting for the answer: a KWin that hangs leaves
// the tracker's window and its control channel answering, and nothing known.
class KWinForeground : public QObject, protected QDBusContext, public ForegroundSource {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.brannoc.Horalog.KWinForeground")
 public:
  // Nothing when there is no session bus or no private folder for the script (`problem` then
  // says why). The script's name and file are this tracker's, after its data folder. A KWin
  // that is not on the bus yet (the tracker started first, or KWin is starting anew) is
  // waited for: the script is loaded once it comes, and until then nothing is known.
  static std::unique_ptr<KWinForeground> Create(const QString& dataFolder, QString* problem);
  ~KWinForeground() override;

  bool Known() const override { return reports_.Known(); }
  // An X client that does not state its pid is given none by KWin; Xwayland knows it by the
  // client's connection.
  FrontWindow Front() override;

 Q_SIGNALS:
  // KWin is there and did not run the script, asked again for a while: it will tell nothing.
  // The source then gives up.
  void refused(const QString& why);

 public Q_SLOTS:
  Q_SCRIPTABLE void Window(const QString& pid, const QString& resourceClass,
                           const QString& caption);
  Q_SCRIPTABLE void Closed(const QString& pid);

 private:
  KWinForeground() = default;
  // Writes the script, then (each step on the answer to the one before) unloads a copy that
  // this tracker left in KWin earlier, loads and runs ours.
  void Load();
  void Loaded(const QDBusMessage& reply, const QString& owner, quint64 attempt);
  void Run(int id, const QString& owner, quint64 attempt, bool kwin6);
  void Failed(const QString& why);
  // Calls `next` with the answer to `call`, unless another attempt began meanwhile.
  void Then(const QDBusPendingCall& call, quint64 attempt,
            std::function<void(const QDBusMessage&)> next);
  // The script in this user's private folder, written without following any link; false
  // with `why` when it cannot be.
  bool WriteScript(QString& why);
  bool FromKWin() const;

  kwin::ForegroundReports reports_;
  kwin::ScriptNames names_;
  QString kwinOwner_;  // KWin's unique name on the bus, once the script is loaded
  QString scriptFile_;
  bool registered_ = false;
  QDBusServiceWatcher* watcher_ = nullptr;
  QTimer* retry_ = nullptr;
  quint64 attempt_ = 0;  // a new attempt makes the answers to older ones moot
  int triesLeft_ = 0;
};

}  // namespace platform
