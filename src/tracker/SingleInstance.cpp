#include "tracker/SingleInstance.h"

#include "tracker/ControlChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>

namespace tracker {

QString SingleInstance::ChannelPath(const QString& dataFolder, QString* why) {
  return channel::Name(QDir(dataFolder).absolutePath(), why);
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent) {
  const QString folder = QDir(dataFolder).absolutePath();
  path_ = ChannelPath(folder, &channelProblem_);
  lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral(".horalog.lock")));
  lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const { return lock_->fileName(); }

bool SingleInstance::TryLock() { return channel::TryLock(*lock_, 200); }

bool SingleInstance::Acquire() {
  if (!TryLock()) {
    if (!path_.isEmpty()) {
      QLocalSocket socket;
      if (channel::Connect(socket, path_, 1000) && channel::PeerIsThisUser(socket, true)) {
        socket.write("show\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        answered_ = true;
        return false;
      }
    }
    // Held, but no tracker listens: the lock outlived its tracker (an empty lock of a tracker
    // killed while it wrote it, or one naming a process id that is now someone else's). A
    // lock still held by a running tracker is not removed.
    lock_->removeStaleLockFile();
    if (!TryLock()) return false;
  }
  if (path_.isEmpty()) return true;  // channelProblem_ says why
  server_ = std::make_unique<QLocalServer>();
  channelProblem_ = channel::Listen(*server_, path_);
  if (!channelProblem_.isEmpty()) {
    server_.reset();
    return true;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) Serve(s);
  });
  return true;
}

void SingleInstance::Serve(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  if (!channel::PeerIsThisUser(*socket, false)) {
    // Another user's process: no word, not even the status.
    socket->abort();
    socket->deleteLater();
    return;
  }
  socket->setReadBufferSize(kMaxCommand);
  const auto answer = [this, socket] {
    while (socket->canReadLine()) {
      // The read buffer's bound holds where the system's socket keeps to it; Windows's pipe
      // may hand over a longer line at once, which is no command either.
      const QByteArray line = socket->readLine(kMaxCommand + 1);
      if (!line.endsWith('\n')) {
        socket->abort();
        return;
      }
      const QByteArray command = line.trimmed();
      if (command == "show" || command.isEmpty()) {
        emit showRequested();
      } else if (onCommand) {
        socket->write(onCommand(command) + '\n');
        socket->flush();
      } else {
        socket->write("\n");
      }
    }
    // A line that never ends is no command.
    if (socket->bytesAvailable() >= kMaxCommand) socket->abort();
  };
  connect(socket, &QLocalSocket::readyRead, this, answer);
  answer();  // what came with the connection
}

std::optional<QByteArray> SingleInstance::Ask(const QString& dataFolder, const QByteArray& command,
                                              int timeoutMs, QString* why) {
  const QString path = ChannelPath(dataFolder, why);
  if (path.isEmpty()) return std::nullopt;
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  socket.setReadBufferSize(kMaxReply);
  if (!channel::Connect(socket, path, timeoutMs)) return std::nullopt;
  if (!channel::PeerIsThisUser(socket, true)) {
    if (why) *why = QStringLiteral("the control channel \"%1\" belongs to another user").arg(path);
    return std::nullopt;
  }
  socket.write(command + '\n');
  if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return std::nullopt;
  while (!socket.canReadLine()) {
    if (socket.bytesAvailable() >= kMaxReply) {
      if (why) *why = QStringLiteral("the tracker's answer is too long");
      return std::nullopt;
    }
    if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
      return std::nullopt;
  }
  const QByteArray line = socket.readLine(kMaxReply + 1);
  if (!line.endsWith('\n')) {
    if (why) *why = QStringLiteral("the tracker's answer is too long");
    return std::nullopt;
  }
  QByteArray reply = line.trimmed();
  socket.disconnectFromServer();
  return reply;
}

}  // namespace tracker
