#include "platform/linux/gnome/MutterIdle.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

std::unique_ptr<MutterIdle> MutterIdle::Create() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<MutterIdle> idle(new MutterIdle);
  // Mutter sends WatchFired to the watch's owner alone.
  bus.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), idle.get(),
              SLOT(WatchFired(uint)));
  if (!idle->AddWatches()) return nullptr;
  MutterIdle* self = idle.get();
  // Watches belong to the Mutter that made them; a new one knows none of them.
  auto* watcher =
      new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, self);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, self,
          [self](const QString&, const QString&, const QString& newOwner) {
            self->idle_.Resumed();
            self->idleWatch_ = self->activeWatch_ = 0;
            self->alive_ = !newOwner.isEmpty() && self->AddWatches();
          });
  return idle;
}

MutterIdle::~MutterIdle() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  for (uint id : {idleWatch_, activeWatch_}) {
    if (!id) continue;
    QDBusMessage remove = Call(QStringLiteral("RemoveWatch"));
    remove << id;
    bus.call(remove, QDBus::NoBlock);
  }
}

bool MutterIdle::AddWatches() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusMessage add = Call(QStringLiteral("AddIdleWatch"));
  add << quint64(kTimeoutMs);
  const QDBusReply<uint> id = bus.call(add, QDBus::Block, 2000);
  if (!id.isValid()) return false;
  idleWatch_ = id.value();
  // Already idle for longer than the timeout: the watch fires only when the next idle begins.
  const QDBusReply<quint64> now = bus.call(Call(QStringLiteral("GetIdletime")), QDBus::Block, 2000);
  if (now.isValid() && now.value() >= kTimeoutMs) {
    idle_.Idled(IdleSince::Clock::now(), std::int64_t(now.value()));
    const QDBusReply<uint> active =
        bus.call(Call(QStringLiteral("AddUserActiveWatch")), QDBus::Block, 2000);
    if (active.isValid()) activeWatch_ = active.value();
  }
  return true;
}

void MutterIdle::WatchFired(uint id) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (id == idleWatch_ && idleWatch_ != 0) {
    idle_.Idled(IdleSince::Clock::now(), kTimeoutMs);
    const QDBusReply<uint> active =
        bus.call(Call(QStringLiteral("AddUserActiveWatch")), QDBus::Block, 2000);
    if (active.isValid()) activeWatch_ = active.value();
    // Input between the two watches would go unseen by the second one.
    const QDBusReply<quint64> now =
        bus.call(Call(QStringLiteral("GetIdletime")), QDBus::Block, 2000);
    if (now.isValid() && now.value() < kTimeoutMs) {
      idle_.Resumed();
      if (activeWatch_) {
        QDBusMessage remove = Call(QStringLiteral("RemoveWatch"));
        remove << activeWatch_;
        bus.call(remove, QDBus::NoBlock);
        activeWatch_ = 0;
      }
    }
  } else if (id == activeWatch_ && activeWatch_ != 0) {
    idle_.Resumed();
    activeWatch_ = 0;  // Mutter removed it as it fired
  }
}

std::optional<std::int64_t> MutterIdle::IdleMilliseconds() const {
  if (!alive_) return std::nullopt;
  return idle_.Milliseconds(IdleSince::Clock::now());
}

}  // namespace platform
