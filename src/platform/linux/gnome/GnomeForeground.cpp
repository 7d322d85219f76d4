#include "platform/linux/gnome/GnomeForeground.h"

#include "platform/linux/gnome/GnomeExtension.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace platform {

namespace {
const QString kService = QLatin1String(gnome::kBusName);
}  // namespace

std::unique_ptr<GnomeForeground> GnomeForeground::Create() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return nullptr;
  std::unique_ptr<GnomeForeground> gnome(new GnomeForeground);
  GnomeForeground* self = gnome.get();
  // Signals of the name's owner only: Qt follows the owner as it changes.
  bus.connect(kService, QLatin1String(gnome::kObjectPath), QLatin1String(gnome::kInterface),
              QStringLiteral("FocusChanged"), self, SLOT(Changed(uint, QString, QString)));
  self->watcher_ =
      new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, self);
  connect(self->watcher_, &QDBusServiceWatcher::serviceOwnerChanged, self,
          [self](const QString&, const QString&, const QString& newOwner) {
            self->Forget();
            if (!newOwner.isEmpty()) self->Ask();
          });
  if (bus.interface()->isServiceRegistered(kService).value()) self->Ask();
  return gnome;
}

GnomeForeground::~GnomeForeground() = default;

void GnomeForeground::Ask() {
  // Asked without waiting: a shell that is busy must not hold up the tracker's second.
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kService, QLatin1String(gnome::kObjectPath),
                                     QLatin1String(gnome::kInterface), QStringLiteral("GetFocus"));
  delete asking_;
  asking_ = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
  connect(asking_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    QDBusPendingReply<uint, QString, QString> reply = *w;
    // A signal that came in the meantime is newer than this answer.
    if (!reply.isError() && !known_)
      Changed(reply.argumentAt<0>(), reply.argumentAt<1>(), reply.argumentAt<2>());
    w->deleteLater();
    if (asking_ == w) asking_ = nullptr;
  });
}

void GnomeForeground::Forget() {
  known_ = false;
  Focus({});
  if (asking_) {
    asking_->deleteLater();
    asking_ = nullptr;
  }
}

void GnomeForeground::Changed(uint pid, const QString& wmClass, const QString& title) {
  known_ = true;
  Focus({std::int64_t(pid), wmClass, title});
}

void GnomeForeground::Focus(const Window& window) {
  // A new title is the same window.
  if (window.pid != focused_.pid || window.wmClass != focused_.wmClass)
    since_ = std::chrono::steady_clock::now();
  focused_ = window;
}

}  // namespace platform
