#include "platform/linux/gnome/GnomeExtension.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::gnome {

Variant VariantFor(const QString& shellVersion) {
  bool ok = false;
  const int major = shellVersion.section(u'.', 0, 0).trimmed().toInt(&ok);
  return ok && major >= 45 ? Variant::Module : Variant::Legacy;
}

QString ResourceFolder(Variant variant) {
  return variant == Variant::Module ? QStringLiteral(":/gnome-shell/module")
                                    : QStringLiteral(":/gnome-shell/legacy");
}

QString UserFolder(const QString& dataHome) {
  return dataHome + QStringLiteral("/gnome-shell/extensions/") + QLatin1String(kUuid);
}

namespace {

core::Error CannotCreate(const QString& folder) {
  return core::Error(
      QCoreApplication::translate("LinuxDesktop", "Cannot create the folder \"%1\".").arg(folder));
}

}  // namespace

bool UpdateUserCopy(const QString& source, const QString& target) {
  const QStringList names = {QStringLiteral("extension.js"), QStringLiteral("metadata.json")};
  QList<QByteArray> wanted;
  bool same = true;
  for (const QString& name : names) {
    QFile in(source + u'/' + name);
    if (!in.open(QIODevice::ReadOnly))
      throw core::Error(QCoreApplication::translate("LinuxDesktop",
                                                    "This build of Horalog lacks its GNOME "
                                                    "Shell extension (\"%1\").")
                            .arg(in.fileName()));
    wanted << in.readAll();
    QFile have(target + u'/' + name);
    same = same && !QFileInfo(have.fileName()).isSymLink() && have.open(QIODevice::ReadOnly) &&
           have.readAll() == wanted.last();
  }
  if (same) return false;

  const QFileInfo info(target);
  const QString parent = info.absolutePath();
  if (!QDir().mkpath(parent)) throw CannotCreate(parent);
  QTemporaryDir fresh(parent + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
  if (!fresh.isValid()) throw CannotCreate(fresh.path());
  for (int i = 0; i < names.size(); ++i) {
    QFile out(fresh.filePath(names[i]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        out.write(wanted[i]) != wanted[i].size() || !out.flush())
      throw core::Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                            .arg(out.fileName(), out.errorString()));
  }
  const QByteArray from = QFile::encodeName(fresh.path());
  const QByteArray to = QFile::encodeName(target);
  const bool existed = info.exists() || info.isSymLink();
  const bool wasLink = info.isSymLink();
  // The two swap places at once: the old copy ends in the new folder's place, removed with it.
  int done =
      existed ? ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE)
              : std::rename(from.constData(), to.constData());
  if (done != 0 && existed && (errno == EINVAL || errno == ENOSYS)) {
    // A file system that cannot swap: the old copy steps aside first.
    const QByteArray aside = from + ".old";
    done = std::rename(to.constData(), aside.constData());
    if (done == 0) {
      done = std::rename(from.constData(), to.constData());
      if (done != 0) {
        const int error = errno;
        std::rename(aside.constData(), to.constData());
        errno = error;
      } else {
        std::rename(aside.constData(), from.constData());
      }
    }
  }
  if (done != 0)
    throw core::Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                          .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
  if (!existed) {
    fresh.setAutoRemove(false);
  } else if (wasLink) {
    // Only the link goes, not what it pointed to.
    fresh.setAutoRemove(false);
    QFile::remove(fresh.path());
  }
  return true;
}

QStringList ParseStringList(const QString& text) {
  // GVariant text of an array of strings; the strings GNOME keeps there (extension uuids)
  // hold no quotes, but an escaped one is read as itself.
  QStringList list;
  static const QRegularExpression item(
      QStringLiteral(R"re('((?:[^'\\]|\\.)*)'|"((?:[^"\\]|\\.)*)")re"));
  for (auto it = item.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString value = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
    value.replace(QRegularExpression(QStringLiteral(R"(\\(.))")), QStringLiteral("\\1"));
    list << value;
  }
  return list;
}

QString StringListText(const QStringList& list) {
  if (list.isEmpty()) return QStringLiteral("@as []");
  QStringList quoted;
  for (QString s : list) {
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    quoted << u'\'' + s + u'\'';
  }
  return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

bool AdviceTimer::Due(std::int64_t nowMs, bool answering, bool locked) {
  if (done_) return false;
  // Silence counts from the last moment the extension could not be expected to answer.
  if (answering || locked) {
    silentSince_ = nowMs;
    return false;
  }
  if (nowMs - silentSince_ < kGraceMs) return false;
  done_ = true;
  return true;
}

}  // namespace platform::gnome
