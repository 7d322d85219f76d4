#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace platform {

QStringList ApplicationFolders() {
  return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QStringList DesktopEntryFiles(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

std::optional<DesktopEntry> ReadDesktopEntry(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  DesktopEntry entry;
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
    const QString value = line.mid(eq + 1).trimmed();
    if (key == QStringLiteral("Exec"))
      entry.exec = value;
    else if (key == QStringLiteral("TryExec"))
      entry.tryExec = value;
    else if (key == QStringLiteral("Icon"))
      entry.icon = value;
    else if (key == QStringLiteral("Path"))
      entry.folder = value;
    else if (key == QStringLiteral("StartupWMClass"))
      entry.wmClass = value;
    else if (key == QStringLiteral("NoDisplay"))
      entry.noDisplay = value == QStringLiteral("true");
    else if (key == QStringLiteral("Hidden"))
      entry.hidden = value == QStringLiteral("true");
  }
  return entry;
}

QStringList ExecArguments(const QString& exec) {
  // The value's own escapes first, then the Exec quoting.
  QString text;
  const QString raw = exec.trimmed();
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'\\' || i + 1 == raw.size()) {
      text += raw[i];
      continue;
    }
    const QChar e = raw[++i];
    switch (e.unicode()) {
      case u's':
        text += u' ';
        break;
      case u'n':
        text += u'\n';
        break;
      case u't':
        text += u'\t';
        break;
      case u'r':
        text += u'\r';
        break;
      case u'\\':
        text += u'\\';
        break;
      default:
        text += u'\\';
        text += e;
    }
  }
  QStringList words;
  QString word;
  bool inWord = false;
  bool quoted = false;
  auto endWord = [&] {
    if (inWord) words << word;
    word.clear();
    inWord = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\\' && i + 1 < text.size()) {
      // In quotes only these four are escaped.
      if (quoted && !QStringLiteral("\"`$\\").contains(text.at(i + 1)))
        word += c;
      else
        word += text.at(++i);
      inWord = true;
    } else if (c == u'\'' && !quoted) {
      // Not in the format, but launchers read the value as a shell would, and entries use it.
      const qsizetype end = text.indexOf(u'\'', i + 1);
      word += text.mid(i + 1, end < 0 ? -1 : end - i - 1);
      inWord = true;
      i = end < 0 ? text.size() : end;
    } else if (c == u'"') {
      quoted = !quoted;
      inWord = true;
    } else if (c.isSpace() && !quoted) {
      endWord();
    } else if (c == u'%' && i + 1 < text.size()) {
      // A field code stands for files, addresses or the entry's own texts: none of them is
      // the program. A word made of a field code alone goes.
      const QChar code = text.at(++i);
      if (code == u'%') {
        word += u'%';
        inWord = true;
      } else {
        const bool alone = !inWord && (i + 1 == text.size() || text.at(i + 1).isSpace());
        if (!alone) inWord = true;
      }
    } else {
      word += c;
      inWord = true;
    }
  }
  endWord();
  return words;
}

QString DesktopExecArgument(const QString& program) {
  // Quoted as the desktop entry format asks: inside the quotes a backslash, a quote, a dollar
  // and a backquote are escaped; then the value escapes every backslash once more, and a per
  // cent sign is doubled so that it is no field code.
  QString quoted;
  for (const QChar c : program) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  quoted.replace(u'%', QStringLiteral("%%"));
  return u'"' + quoted + u'"';
}

}  // namespace platform
