#include "core/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace core {

namespace {

QString InstalledShare(const QString& programFolder) {
  const QDir bin(programFolder);
  if (bin.dirName() != QStringLiteral("bin")) return {};
  const QString share = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/horalog")));
  return QFileInfo(share).isDir() ? share : QString();
}

QString PerUserFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

bool IsInstalled(const QString& programFolder) { return !InstalledShare(programFolder).isEmpty(); }

QString ResourceFolder(const QString& programFolder) {
  const QString share = InstalledShare(programFolder);
  return share.isEmpty() ? QDir(programFolder).absolutePath() : share;
}

QString DocFolder(const QString& programFolder) {
  const QString share = InstalledShare(programFolder);
  if (share.isEmpty()) return QDir(programFolder).absoluteFilePath(QStringLiteral("doc"));
  return QDir::cleanPath(share + QStringLiteral("/../doc/horalog"));
}

QString DataFolder(const QString& programFolder, QString* whyElsewhere) {
  if (IsInstalled(programFolder)) return PerUserFolder();
  // Writability is tried, not read off the permission bits: a read-only mount or an ACL tells
  // the truth only when a file is made.
  QTemporaryFile probe(QDir(programFolder).filePath(QStringLiteral(".horalog-XXXXXX")));
  if (probe.open()) return QDir(programFolder).absolutePath();
  if (whyElsewhere) *whyElsewhere = probe.errorString();
  return PerUserFolder();
}

}  // namespace core
