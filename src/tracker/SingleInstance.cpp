#include "tracker/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace tracker {

QString SingleInstance::ServerName(const QString& dataFolder) {
  const QString folder = QDir(dataFolder).absolutePath();
  return QStringLiteral("horalog-") +
         QString::fromLatin1(
             QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent) {
  const QString folder = QDir(dataFolder).absolutePath();
  name_ = ServerName(folder);
  lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral(".horalog.lock")));
  lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const { return lock_->fileName(); }

bool SingleInstance::Acquire() {
  if (!lock_->tryLock(200)) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(1000)) {
      socket.write("show\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      answered_ = true;
      return false;
    }
    // Held, but no tracker listens: the lock outlived its tracker (an empty lock of a tracker
    // killed while it wrote it, or one naming a process id that is now someone else's).
    lock_->removeStaleLockFile();
    if (!lock_->tryLock(200)) return false;
  }
  server_ = std::make_unique<QLocalServer>();
  QLocalServer::removeServer(name_);  // a socket left behind by a crashed tracker
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (server_->listen(name_)) {
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* s = server_->nextPendingConnection()) Serve(s);
    });
  }
  return true;
}

void SingleInstance::Serve(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  const auto answer = [this, socket] {
    while (socket->canReadLine()) {
      const QByteArray command = socket->readLine().trimmed();
      if (command == "show" || command.isEmpty()) {
        emit showRequested();
      } else if (onCommand) {
        socket->write(onCommand(command) + '\n');
        socket->flush();
      } else {
        socket->write("\n");
      }
    }
  };
  connect(socket, &QLocalSocket::readyRead, this, answer);
  answer();  // what came with the connection
}

std::optional<QByteArray> SingleInstance::Ask(const QString& dataFolder, const QByteArray& command,
                                              int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(ServerName(dataFolder));
  if (!socket.waitForConnected(timeoutMs)) return std::nullopt;
  socket.write(command + '\n');
  if (!socket.waitForBytesWritten(timeoutMs)) return std::nullopt;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeoutMs)) return std::nullopt;
  }
  QByteArray reply = socket.readLine().trimmed();
  socket.disconnectFromServer();
  return reply;
}

}  // namespace tracker
