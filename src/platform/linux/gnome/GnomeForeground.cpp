#include "platform/linux/gnome/GnomeForeground.h"

#include "platform/linux/gnome/GnomeExtension.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace platform {

namespace {
std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
const QString kService = QLatin1String(gnome::kBusName);
const QString kShell = QStringLiteral("org.gnome.Shell");
}  // namespace

std::unique_ptr<GnomeForeground> GnomeForeground::Create() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return nullptr;
  std::unique_ptr<GnomeForeground> gnome(new GnomeForeground);
  GnomeForeground* self = gnome.get();
  // The extension sends to us alone; whoever else sends the same is told apart by its name.
  const QString path = QLatin1String(gnome::kObjectPath);
  const QString interface = QLatin1String(gnome::kInterface);
  bus.connect(QString(), path, interface, QStringLiteral("FocusChanged"), self,
              SLOT(FocusChanged(uint, QString, QString)));
  bus.connect(QString(), path, interface, QStringLiteral("Leaving"), self, SLOT(Leaving()));
  auto* shellWatcher =
      new QDBusServiceWatcher(kShell, bus, QDBusServiceWatcher::WatchForOwnerChange, self);
  connect(shellWatcher, &QDBusServiceWatcher::serviceOwnerChanged, self,
          [self](const QString&, const QString&, const QString& newOwner) {
            self->Forget();
            self->shell_ = newOwner;
            if (!newOwner.isEmpty()) self->Register();
          });
  // The extension takes its name as it starts and gives it up as it stops; a name held by
  // another program says nothing about the extension.
  auto* nameWatcher =
      new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, self);
  connect(nameWatcher, &QDBusServiceWatcher::serviceOwnerChanged, self,
          [self](const QString&, const QString& oldOwner, const QString& newOwner) {
            if (self->shell_.isEmpty()) return;
            if (oldOwner == self->shell_) self->Forget();
            if (newOwner == self->shell_) self->Register();
          });
  self->retry_ = new QTimer(self);
  self->retry_->setInterval(kRetryMs);
  connect(self->retry_, &QTimer::timeout, self, [self] {
    if (!self->known_ && !self->asking_ && !self->shell_.isEmpty()) self->Register();
  });
  self->retry_->start();
  self->advice_ = std::make_unique<gnome::AdviceTimer>(SteadyMs());
  self->shell_ = bus.interface()->serviceOwner(kShell).value();
  if (!self->shell_.isEmpty()) self->Register();
  return gnome;
}

GnomeForeground::~GnomeForeground() = default;

FrontWindow GnomeForeground::Front() {
  FrontWindow front;
  front.pid = focused_.pid;
  front.title = focused_.title;
  front.since = since_;
  if (focused_.pid == 0 && !focused_.wmClass.isEmpty()) {
    front.xClient = true;
    front.appId = focused_.wmClass;
  }
  return front;
}

bool GnomeForeground::HelperAdviceDue(const std::function<bool()>& locked) {
  if (advice_->done()) return false;
  return advice_->Due(SteadyMs(), known_, locked());
}

void GnomeForeground::Register() {
  // Asked of the shell by its own name, without waiting: a shell that is busy must not hold
  // up the tracker's second.
  QDBusMessage call =
      QDBusMessage::createMethodCall(shell_, QLatin1String(gnome::kObjectPath),
                                     QLatin1String(gnome::kInterface), QStringLiteral("Register"));
  delete asking_;
  asking_ = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
  const QString shell = shell_;
  connect(
      asking_, &QDBusPendingCallWatcher::finished, this, [this, shell](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<uint, QString, QString> reply = *w;
        // A signal that came in the meantime is newer than this answer; a shell that
        // went meanwhile answered for nothing.
        if (!reply.isError() && !known_ && shell == shell_) {
          known_ = true;
          Focus(
              {std::int64_t(reply.argumentAt<0>()), reply.argumentAt<1>(), reply.argumentAt<2>()});
        }
        w->deleteLater();
        if (asking_ == w) asking_ = nullptr;
      });
}

void GnomeForeground::Forget() {
  known_ = false;
  Focus({});
  if (asking_) {
    disconnect(asking_, nullptr, this, nullptr);
    asking_->deleteLater();
    asking_ = nullptr;
  }
}

bool GnomeForeground::FromShell() const {
  return calledFromDBus() && !shell_.isEmpty() && message().service() == shell_;
}

void GnomeForeground::FocusChanged(uint pid, const QString& wmClass, const QString& title) {
  if (!FromShell()) return;
  known_ = true;
  Focus({std::int64_t(pid), wmClass, title});
}

void GnomeForeground::Leaving() {
  if (FromShell()) Forget();
}

void GnomeForeground::Focus(const Window& window) {
  // A new title is the same window.
  if (window.pid != focused_.pid || window.wmClass != focused_.wmClass)
    since_ = std::chrono::steady_clock::now();
  focused_ = window;
}

}  // namespace platform
