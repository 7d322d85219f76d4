#include "platform/PrivateFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Empty when `path` is a folder (not a link to one) of this user that no one else may write.
QString Unsafe(const QByteArray& path, bool privateToo) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return QStringLiteral("not a folder (a link or a file)");
  if (st.st_uid != ::geteuid()) return QStringLiteral("it belongs to another user");
  if (st.st_mode & (privateToo ? 077 : 022)) return QStringLiteral("others may write or read it");
  return {};
}

}  // namespace

PrivateFolder UserPrivateFolder() {
  PrivateFolder result;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  QByteArray base;
  if (!runtime.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(runtime)) &&
      Unsafe(runtime, true).isEmpty()) {
    base = runtime + "/horalog";
  } else {
    // No runtime folder of the session: one name per user in the shared temporary folder,
    // which another user may have taken first; then it is refused below, never used.
    base = QFile::encodeName(QDir::tempPath()) + "/horalog-" + QByteArray::number(::geteuid());
  }
  if (::mkdir(base.constData(), 0700) != 0 && errno != EEXIST) {
    result.problem = QStringLiteral("%1: %2").arg(QFile::decodeName(base),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
    return result;
  }
  if (const QString why = Unsafe(base, true); !why.isEmpty()) {
    result.problem = QStringLiteral("%1: %2").arg(QFile::decodeName(base), why);
    return result;
  }
  result.path = QFile::decodeName(base);
  return result;
}

bool PeerIsThisUser(qintptr descriptor) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      size != sizeof peer)
    return false;
  return peer.uid == ::geteuid();
}

}  // namespace platform
