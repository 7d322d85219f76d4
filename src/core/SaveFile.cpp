#include "core/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace core {

int RemoveLeftoverTemporaries(const QString& path, int minAgeSeconds) {
  const QFileInfo target(path);
  const QDir folder = target.absoluteDir();
  // A temporary file is named after the target with six random letters or digits.
  const QRegularExpression pattern(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  int removed = 0;
  const QStringList names =
      folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
  for (const QString& name : names) {
    if (!pattern.match(name).hasMatch()) continue;
    const QFileInfo info(folder.filePath(name));
    if (info.lastModified().toUTC().secsTo(now) < minAgeSeconds) continue;
    if (QFile::remove(info.filePath())) ++removed;
  }
  return removed;
}

}  // namespace core
