#include "core/SaveFile.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

[[noreturn]] void CannotWrite(const QString& path, const QString& reason) {
  throw Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                  .arg(QFileInfo(path).absoluteFilePath(), reason));
}

QString SystemReason(int error) {
  // Qt's own words where Qt has them, so that its translation of them is used as before.
  if (error == EISDIR)
    return QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
  return QString::fromLocal8Bit(std::strerror(error));
}

// A folder where somebody else may add, remove or replace names: writable by its group or by
// everybody (sticky or not: a name that does not exist yet is anybody's), or owned by another
// user, who may change that at any time.
bool OpenToOthers(const QByteArray& folder) {
  struct stat st {};
  if (stat(folder.constData(), &st) != 0) return false;  // the write fails on its own then
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (st.st_uid != geteuid() && st.st_uid != 0);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  int Close() {
    const int result = fd_ >= 0 ? close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace

void SaveWhole(const QString& path, const std::function<void(const Sink&)>& render) {
  // The file to replace: a link the user made in a folder of theirs is followed, as it always
  // was (a store kept on another disk). In a folder that others may write, a link can be
  // somebody else's, planted so that the next save overwrites a file of that user's choice
  // with this user's rights: it is refused, whoever seems to own it.
  QString target = QFileInfo(path).absoluteFilePath();
  for (int hops = 0;; ++hops) {
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    if (lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (OpenToOthers(QFile::encodeName(QFileInfo(target).absolutePath()))) {
      CannotWrite(path, QCoreApplication::translate(
                            "SaveFile",
                            "it is a link, in a folder that other users may change. Horalog "
                            "does not write through it, so that nobody can make it overwrite "
                            "another file. Replace the link by the file itself, or make the "
                            "folder writable by you alone."));
    }
    if (hops == 40) CannotWrite(path, SystemReason(ELOOP));
    const QString next = QFileInfo(target).symLinkTarget();
    if (next.isEmpty()) CannotWrite(path, SystemReason(ENOENT));
    target = next;
  }

  // The new text goes into a file of its own, made here and never found by name: a link or a
  // file that somebody else put in its place is not opened (O_EXCL), and it is made for its
  // owner alone, whatever the umask. Only the rename puts it in the old file's place, and a
  // rename replaces a name, never writes through it.
  const QString folder = QFileInfo(target).absolutePath();
  QByteArray temporary = QFile::encodeName(target) + ".XXXXXX";
  Descriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) CannotWrite(path, SystemReason(errno));
  bool done = false;
  const auto cleanup = qScopeGuard([&] {
    if (!done) unlink(temporary.constData());
  });

  // A file that exists keeps its permissions: a store made read-only on purpose, or one
  // shared with a group, stays so.
  struct stat old {};
  if (lstat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (fchmod(fd.get(), old.st_mode & 0777) != 0) CannotWrite(path, SystemReason(errno));
  }

  int failure = 0;
  render([&](const char* bytes, qsizetype size) {
    while (failure == 0 && size > 0) {
      const ssize_t written = write(fd.get(), bytes, size_t(size));
      if (written < 0) {
        if (errno != EINTR) failure = errno;
        continue;
      }
      bytes += written;
      size -= written;
    }
  });
  if (failure != 0) CannotWrite(path, SystemReason(failure));
  // On the disk before it takes the old file's place: a power cut leaves one or the other.
  if (fsync(fd.get()) != 0) CannotWrite(path, SystemReason(errno));
  if (fd.Close() != 0) CannotWrite(path, SystemReason(errno));
  if (std::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
    CannotWrite(path, SystemReason(errno));
  done = true;
  // The rename itself reaches the disk with its folder.
  const int dir = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace core
