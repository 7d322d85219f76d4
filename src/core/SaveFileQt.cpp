#include "core/SaveFile.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace core {

// Systems without the calls of SaveFileUnix.cpp: Qt's own temporary file and rename.
void SaveWhole(const QString& path, const std::function<void(const Sink&)>& render) {
  // The new file takes the place of the old one with the old one's permissions. The "user"
  // flags say what this process may do (root may write a 0444 file) and would turn into owner
  // bits when set: only owner, group and others are the file's own.
  const auto own = [](const QString& p) {
    return QFile::permissions(p) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  const bool existed = QFileInfo::exists(path);
  const QFileDevice::Permissions permissions = existed ? own(path) : QFileDevice::Permissions();
  QSaveFile file(path);
  QString reason;
  // The reason is taken at the step that failed: closing the device afterwards forgets it and
  // leaves "Unknown error".
  const auto fail = [&] {
    if (reason.isEmpty()) {
      reason = file.errorString();
      if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        reason = errno ? QString::fromLocal8Bit(std::strerror(errno)) : reason;
    }
  };
  errno = 0;
  bool ok = file.open(QIODevice::WriteOnly);
  if (!ok) fail();
  if (ok) {
    render([&](const char* bytes, qsizetype size) {
      if (!ok || size <= 0) return;
      if (file.write(bytes, size) != size) {
        ok = false;
        fail();
      }
    });
  }
  if (ok && !file.flush()) {
    ok = false;
    fail();
  }
  if (ok && !file.commit()) {
    ok = false;
    fail();
  }
  if (ok && existed && own(path) != permissions) QFile::setPermissions(path, permissions);
  if (!ok) {
    file.cancelWriting();
    throw Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                    .arg(QFileInfo(path).absoluteFilePath(), reason));
  }
}

}  // namespace core
