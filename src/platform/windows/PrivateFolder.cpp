#include "platform/PrivateFolder.h"

#include "platform/windows/UserToken.h"

#include <windows.h>

#include <QDir>
#include <QStandardPaths>

namespace platform {

// The user's local application data (%LOCALAPPDATA%), which the profile's permissions keep
// from other users. The control pipe lives in the pipe namespace, not here.
PrivateFolder UserPrivateFolder() {
  PrivateFolder result;
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) {
    result.problem = QStringLiteral("no local application data folder");
    return result;
  }
  const QString folder = base + QStringLiteral("/Horalog/private");
  if (!QDir().mkpath(folder)) {
    result.problem = QStringLiteral("%1: cannot be made").arg(QDir::toNativeSeparators(folder));
    return result;
  }
  result.path = folder;
  return result;
}

// `descriptor` is the server end of a named pipe (QLocalServer's socket descriptor there).
bool PeerIsThisUser(qintptr descriptor) {
  ULONG pid = 0;
  if (descriptor == 0 || descriptor == qintptr(INVALID_HANDLE_VALUE) ||
      !GetNamedPipeClientProcessId(reinterpret_cast<HANDLE>(descriptor), &pid))
    return false;
  return windows::PidRunsAsThisUser(pid);
}

}  // namespace platform
