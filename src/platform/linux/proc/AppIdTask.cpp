#include "platform/linux/proc/AppIdTask.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString ExecProgram(const QString& exec, const QStringList& path) {
  QString text = exec.trimmed();
  text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  QString word;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (quoted && c == u'\\' && i + 1 < text.size()) {
      word += text.at(++i);
    } else if (c == u'"') {
      quoted = !quoted;
    } else if (c.isSpace() && !quoted) {
      break;
    } else {
      word += c;
    }
  }
  if (word.isEmpty()) return {};
  if (!QDir::isAbsolutePath(word)) word = QStandardPaths::findExecutable(word, path);
  if (word.isEmpty() || !QFileInfo(word).isFile()) return {};
  const QString canonical = QFileInfo(word).canonicalFilePath();
  return canonical.isEmpty() ? word : canonical;
}

namespace {

// The Exec and StartupWMClass values of an entry's [Desktop Entry] group.
struct Entry {
  QString exec;
  QString wmClass;
};

Entry ReadEntry(const QString& file) {
  Entry entry;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return entry;
  bool inGroup = false;
  while (!in.atEnd()) {
    const QString line = QString::fromUtf8(in.readLine()).trimmed();
    if (line.startsWith(u'[')) {
      inGroup = line == QStringLiteral("[Desktop Entry]");
      continue;
    }
    if (!inGroup) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    if (key == QStringLiteral("Exec"))
      entry.exec = line.mid(eq + 1).trimmed();
    else if (key == QStringLiteral("StartupWMClass"))
      entry.wmClass = line.mid(eq + 1).trimmed();
  }
  return entry;
}

}  // namespace

QString TaskOfAppId(const QString& id, const AppIdLookup& lookup) {
  if (id.isEmpty()) return {};
  // An id is a file name, never a path into another folder.
  if (!id.contains(u'/')) {
    for (const QString& folder : lookup.applicationFolders) {
      const QString file = folder + u'/' + id + QStringLiteral(".desktop");
      if (!QFileInfo(file).isFile()) continue;
      const QString program = ExecProgram(ReadEntry(file).exec, lookup.path);
      if (!program.isEmpty()) return program;
    }
  }
  for (const QString& folder : lookup.applicationFolders) {
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const Entry entry = ReadEntry(it.next());
      if (entry.wmClass.compare(id, Qt::CaseInsensitive) != 0) continue;
      const QString program = ExecProgram(entry.exec, lookup.path);
      if (!program.isEmpty()) return program;
    }
  }
  const std::vector<QString> running =
      lookup.runningPrograms ? lookup.runningPrograms() : std::vector<QString>();
  for (const QString& program : running) {
    if (QFileInfo(program).fileName().compare(id, Qt::CaseInsensitive) == 0) return program;
  }
  return id;
}

}  // namespace platform
