#include "platform/PrivateFolder.h"
#include "tracker/ControlChannel.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>

namespace tracker::channel {

QString Name(const QString& folder, QString* why) {
  // Never a name in the shared temporary folder: another user could bind it first.
  const platform::PrivateFolder privateFolder = platform::UserPrivateFolder();
  if (privateFolder.path.isEmpty()) {
    if (why)
      *why = QStringLiteral("there is no private folder for the control channel (%1)")
                 .arg(privateFolder.problem);
    return {};
  }
  return privateFolder.path + QStringLiteral("/control-") +
         QString::fromLatin1(
             QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool Connect(QLocalSocket& socket, const QString& name, int timeoutMs) {
  socket.connectToServer(name);
  return socket.waitForConnected(timeoutMs);
}

bool PeerIsThisUser(const QLocalSocket& socket, bool /*peerIsServer*/) {
  return platform::PeerIsThisUser(socket.socketDescriptor());
}

bool TryLock(QLockFile& lock, int timeoutMs) {
  // The lock names this computer and the tracker's process: its owner's business alone.
  const mode_t old = ::umask(077);
  const bool locked = lock.tryLock(timeoutMs);
  ::umask(old);
  return locked;
}

QString Listen(QLocalServer& server, const QString& name) {
  // The name is in our private folder: a socket there was left behind by a crashed tracker
  // of ours (the lock says that no tracker of the folder runs).
  QLocalServer::removeServer(name);
  server.setSocketOptions(QLocalServer::UserAccessOption);
  if (server.listen(name)) return {};
  return QStringLiteral("the control channel \"%1\" cannot listen: %2")
      .arg(name, server.errorString());
}

}  // namespace tracker::channel
