#include "platform/linux/kwin/KWinForeground.h"

#include "platform/PrivateFolder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
// KWin answers in milliseconds; a machine under load may take seconds.
constexpr int kTimeoutMs = 5000;
// KWin takes its name before its scripting is ready: a load is tried again for a while.
constexpr int kTries = 10;
constexpr int kRetryMs = 500;

QDBusMessage Scripting(const QString& kwin, const QString& method) {
  return QDBusMessage::createMethodCall(kwin, QStringLiteral("/Scripting"),
                                        QStringLiteral("org.kde.kwin.Scripting"), method);
}

QString Errno() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

std::unique_ptr<KWinForeground> KWinForeground::Create(const QString& dataFolder,
                                                       QString* problem) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) {
    if (problem) *problem = QStringLiteral("KWin cannot be asked: no session bus");
    return nullptr;
  }
  // Checked here too, so that a tracker without one says so from the start.
  const PrivateFolder folder = UserPrivateFolder();
  if (folder.path.isEmpty()) {
    if (problem)
      *problem = QStringLiteral("KWin is not asked: no private folder for its script (%1)")
                     .arg(folder.problem);
    return nullptr;
  }
  std::unique_ptr<KWinForeground> kwin(new KWinForeground);
  kwin->names_ = kwin::NamesFor(dataFolder);
  kwin->registered_ = bus.registerObject(QLatin1String(kwin::kCallbackPath), kwin.get(),
                                         QDBusConnection::ExportScriptableSlots);
  if (!kwin->registered_) {
    if (problem) *problem = QStringLiteral("KWin cannot be asked: the bus refused our object");
    return nullptr;
  }
  KWinForeground* self = kwin.get();
  self->retry_ = new QTimer(self);
  self->retry_->setSingleShot(true);
  connect(self->retry_, &QTimer::timeout, self, &KWinForeground::Load);
  // A KWin that starts anew has lost every script: ours is loaded again once it is up. Watched
  // before the first load, so that a KWin coming or going meanwhile is not missed.
  self->watcher_ =
      new QDBusServiceWatcher(kKWin, bus, QDBusServiceWatcher::WatchForOwnerChange, self);
  connect(self->watcher_, &QDBusServiceWatcher::serviceOwnerChanged, self,
          [self](const QString&, const QString&, const QString& newOwner) {
            self->reports_.Forget();
            self->kwinOwner_.clear();
            self->retry_->stop();
            ++self->attempt_;  // what the KWin before answers no longer matters
            if (newOwner.isEmpty()) return;
            self->triesLeft_ = kTries;
            self->Load();
          });
  connect(self, &KWinForeground::refused, self, [self](const QString& why) { self->GiveUp(why); });
  self->triesLeft_ = kTries;
  self->Load();
  return kwin;
}

KWinForeground::~KWinForeground() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!kwinOwner_.isEmpty()) {
    // Left loaded, the script would call a name that is gone on every change of window. The
    // tracker is ending: a KWin that does not answer soon is not waited for.
    QDBusMessage unload = Scripting(kwinOwner_, QStringLiteral("unloadScript"));
    unload << names_.script;
    bus.call(unload, QDBus::Block, 500);
  }
  if (registered_) bus.unregisterObject(QLatin1String(kwin::kCallbackPath));
  if (!scriptFile_.isEmpty()) QFile::remove(scriptFile_);
}

FrontWindow KWinForeground::Front() {
  const auto now = std::chrono::steady_clock::now();
  const kwin::ForegroundReports::Window w = reports_.Active(now);
  FrontWindow front;
  front.pid = w.pid;
  front.title = w.caption;
  front.since = reports_.ActiveSince(now);
  front.xClient = w.pid == 0 && !w.resourceClass.isEmpty();
  return front;
}

void KWinForeground::Then(const QDBusPendingCall& call, quint64 attempt,
                          std::function<void(const QDBusMessage&)> next) {
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, attempt, next = std::move(next)] {
            watcher->deleteLater();
            if (attempt == attempt_) next(watcher->reply());
          });
}

void KWinForeground::Load() {
  const quint64 attempt = ++attempt_;
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusMessage owner = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
  owner << kKWin;
  Then(bus.asyncCall(owner, kTimeoutMs), attempt, [this, attempt](const QDBusMessage& reply) {
    // No KWin yet: the watcher tells when it comes.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    const QString kwin = reply.arguments().constFirst().toString();
    QString why;
    if (!WriteScript(why)) {
      Failed(why);
      return;
    }
    // A copy that this tracker left loaded as it was killed would keep the name taken. Only
    // our own name: another tracker's script is that tracker's business.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage unload = Scripting(kwin, QStringLiteral("unloadScript"));
    unload << names_.script;
    Then(bus.asyncCall(unload, kTimeoutMs), attempt, [this, kwin, attempt](const QDBusMessage&) {
      QDBusMessage load = Scripting(kwin, QStringLiteral("loadScript"));
      load << scriptFile_ << names_.script;
      // Reports may come as soon as it runs, and are taken from this owner only.
      kwinOwner_ = kwin;
      reports_.Forget();
      Then(QDBusConnection::sessionBus().asyncCall(load, kTimeoutMs), attempt,
           [this, kwin, attempt](const QDBusMessage& reply) { Loaded(reply, kwin, attempt); });
    });
  });
}

void KWinForeground::Loaded(const QDBusMessage& reply, const QString& owner, quint64 attempt) {
  bool ok = false;
  const int id = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                     ? reply.arguments().constFirst().toInt(&ok)
                     : -1;
  if (!ok || id < 0) {
    kwinOwner_.clear();
    Failed(reply.type() == QDBusMessage::ErrorMessage
               ? QStringLiteral("KWin did not load our script: %1").arg(reply.errorMessage())
               : QStringLiteral("KWin refused our script"));
    return;
  }
  Run(id, owner, attempt, true);
}

void KWinForeground::Run(int id, const QString& owner, quint64 attempt, bool kwin6) {
  // KWin 6 puts each script under /Scripting, KWin 5 at the root.
  const QString path =
      kwin6 ? QStringLiteral("/Scripting/Script%1").arg(id) : QStringLiteral("/%1").arg(id);
  const QDBusMessage run = QDBusMessage::createMethodCall(
      owner, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
  Then(QDBusConnection::sessionBus().asyncCall(run, kTimeoutMs), attempt,
       [this, id, owner, attempt, kwin6](const QDBusMessage& reply) {
         if (reply.type() == QDBusMessage::ReplyMessage) {
           triesLeft_ = 0;
           return;
         }
         if (kwin6) {
           Run(id, owner, attempt, false);
           return;
         }
         QDBusMessage unload = Scripting(owner, QStringLiteral("unloadScript"));
         unload << names_.script;
         QDBusConnection::sessionBus().asyncCall(unload, kTimeoutMs);
         kwinOwner_.clear();
         Failed(QStringLiteral("KWin did not run our script: %1").arg(reply.errorMessage()));
       });
}

void KWinForeground::Failed(const QString& why) {
  if (--triesLeft_ > 0)
    retry_->start(kRetryMs);
  else
    Q_EMIT refused(why);
}

bool KWinForeground::WriteScript(QString& why) {
  // Written here rather than shipped: it names this tracker's own connection to the bus, and
  // the tracker runs from its folder without being installed anywhere KWin would look. Never
  // in a folder that other users may write: they could put a link in the file's place, or
  // the script KWin loads.
  const PrivateFolder folder = UserPrivateFolder();
  if (folder.path.isEmpty()) {
    why = QStringLiteral("no private folder for KWin's script (%1)").arg(folder.problem);
    return false;
  }
  const QString file = folder.path + u'/' + names_.file;
  const QByteArray text =
      kwin::ForegroundScript(QDBusConnection::sessionBus().baseService()).toUtf8();
  // A new name of our own (O_EXCL: no link there is followed), then put in the file's place.
  QByteArray temporary = QFile::encodeName(folder.path) + "/.kwin-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    why = QStringLiteral("%1: %2").arg(folder.path, Errno());
    return false;
  }
  int error = 0;
  for (qsizetype done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += n;
  }
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.constData(), QFile::encodeName(file).constData()) != 0)
    error = errno;
  if (error) {
    why = QStringLiteral("%1: %2").arg(file, QString::fromLocal8Bit(std::strerror(error)));
    ::unlink(temporary.constData());
    return false;
  }
  scriptFile_ = file;
  return true;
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
