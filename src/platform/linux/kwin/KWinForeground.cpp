#include "platform/linux/kwin/KWinForeground.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
// KWin answers in milliseconds; a machine under load may take seconds.
constexpr int kTimeoutMs = 5000;

QDBusMessage Scripting(const QString& method) {
  return QDBusMessage::createMethodCall(kKWin, QStringLiteral("/Scripting"),
                                        QStringLiteral("org.kde.kwin.Scripting"), method);
}

}  // namespace

std::unique_ptr<KWinForeground> KWinForeground::Create() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return nullptr;
  std::unique_ptr<KWinForeground> kwin(new KWinForeground);
  kwin->registered_ = bus.registerObject(QLatin1String(kwin::kCallbackPath), kwin.get(),
                                         QDBusConnection::ExportScriptableSlots);
  if (!kwin->registered_) return nullptr;
  // A KWin that starts anew has lost every script: ours is loaded again once it is up. Watched
  // before the first load, so that a KWin coming or going meanwhile is not missed.
  kwin->watcher_ =
      new QDBusServiceWatcher(kKWin, bus, QDBusServiceWatcher::WatchForOwnerChange, kwin.get());
  KWinForeground* self = kwin.get();
  connect(kwin->watcher_, &QDBusServiceWatcher::serviceOwnerChanged, self,
          [self](const QString&, const QString&, const QString& newOwner) {
            self->reports_.Forget();
            self->kwinOwner_.clear();
            if (newOwner.isEmpty()) return;
            // KWin takes its name before its scripting is ready: tried again for a while.
            auto tries = std::make_shared<int>(10);
            auto* timer = new QTimer(self);
            timer->setInterval(500);
            connect(timer, &QTimer::timeout, self, [self, timer, tries] {
              if (!self->Load() && --*tries > 0) return;
              timer->stop();
              timer->deleteLater();
            });
            timer->start();
          });
  // A KWin that is there and refuses the script will not take it later either.
  if (!kwin->Load() && bus.interface()->isServiceRegistered(kKWin).value()) return nullptr;
  return kwin;
}

KWinForeground::~KWinForeground() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!kwinOwner_.isEmpty()) {
    // Left loaded, the script would call a name that is gone on every change of window.
    QDBusMessage unload = Scripting(QStringLiteral("unloadScript"));
    unload << QString::fromLatin1(kwin::kScriptName);
    bus.call(unload, QDBus::Block, 500);
  }
  if (registered_) bus.unregisterObject(QLatin1String(kwin::kCallbackPath));
  if (!scriptFile_.isEmpty()) QFile::remove(scriptFile_);
}

bool KWinForeground::Load() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusReply<QString> owner = bus.interface()->serviceOwner(kKWin);
  if (!owner.isValid() || owner.value().isEmpty()) return false;

  // Written here rather than shipped: it names this tracker's own connection to the bus, and
  // the tracker runs from its folder without being installed anywhere KWin would look.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  scriptFile_ = folder + QStringLiteral("/horalog-kwin.js");
  QSaveFile file(scriptFile_);
  const QByteArray text = kwin::ForegroundScript(bus.baseService()).toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    return false;

  // A copy of an earlier tracker that ended without unloading it would keep the name taken.
  QDBusMessage unload = Scripting(QStringLiteral("unloadScript"));
  unload << QString::fromLatin1(kwin::kScriptName);
  bus.call(unload, QDBus::Block, kTimeoutMs);

  QDBusMessage load = Scripting(QStringLiteral("loadScript"));
  load << scriptFile_ << QString::fromLatin1(kwin::kScriptName);
  const QDBusReply<int> id = bus.call(load, QDBus::Block, kTimeoutMs);
  if (!id.isValid() || id.value() < 0) return false;

  // Reports may come as soon as it runs, and are taken from this owner only.
  kwinOwner_ = owner.value();
  reports_.Forget();
  // KWin 6 puts each script under /Scripting, KWin 5 at the root.
  for (const QString& path : {QStringLiteral("/Scripting/Script%1").arg(id.value()),
                              QStringLiteral("/%1").arg(id.value())}) {
    const QDBusMessage run = QDBusMessage::createMethodCall(
        kKWin, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
    if (bus.call(run, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage) return true;
  }
  bus.call(unload, QDBus::Block, kTimeoutMs);
  kwinOwner_.clear();
  return false;
}

bool KWinForeground::FromKWin() const {
  return calledFromDBus() && !kwinOwner_.isEmpty() && message().service() == kwinOwner_;
}

void KWinForeground::Window(const QString& pid, const QString& resourceClass,
                            const QString& caption) {
  if (FromKWin()) reports_.Activated(pid, resourceClass, caption);
}

void KWinForeground::Closed(const QString& pid) {
  if (FromKWin()) reports_.Closed(pid);
}

}  // namespace platform
