#include "options/TaskCatalogue.h"

#include "core/Error.h"
#include "core/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace options {

QString GroupName(int group) {
  switch (group) {
    case kGroupHidden:
      return QStringLiteral(".Hidden");
    case kGroupWork:
      return QStringLiteral("Work");
    case kGroupInternet:
      return QStringLiteral("Internet");
    case kGroupGames:
      return QStringLiteral("Games");
    case kGroupSystem:
      return QStringLiteral("System");
    case kGroupStuff:
      return QStringLiteral("Stuff");
    case kGroupRestricted:
      return QStringLiteral(".Restricted");
    default:
      return {};
  }
}

TaskLine SplitTaskLine(const QString& line) {
  const qsizetype first = line.indexOf(u'\t');
  if (first < 0) return {QString(), QString(), line};
  const qsizetype second = line.indexOf(u'\t', first + 1);
  if (second < 0) return {line.left(first), QString(), line.mid(first + 1)};
  return {line.left(first), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
}

TaskCatalogue::TaskCatalogue() : lines_(core::SortedStrings::Duplicates::Accept) {}

void TaskCatalogue::Load(const QString& path) {
  lines_.Clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  LoadBytes(file.readAll());
}

void TaskCatalogue::LoadBytes(const QByteArray& bytes) {
  lines_.Clear();
  QString text = QString::fromUtf8(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  // A final line end does not start another line.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  lines_.Assign(std::move(lines));
}

void TaskCatalogue::Save(const QString& path) const {
  QByteArray bytes;
  for (const QString& line : lines_.lines()) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  core::SaveWhole(path, [&](const core::Sink& sink) { sink(bytes.constData(), bytes.size()); });
}

bool TaskCatalogue::Contains(const QString& application) const {
  qsizetype index = 0;
  return core::FindTabKey(lines_, application, index);
}

bool TaskCatalogue::IsPath(const QString& application) {
  if (application.startsWith(u'/') || application.startsWith(u'\\')) return true;
  return application.size() >= 3 && application[0].isLetter() && application[0].unicode() < 0x80 &&
         application[1] == u':' && (application[2] == u'\\' || application[2] == u'/');
}

namespace {

const QString kTotalKey = QStringLiteral("total");
const QString kUnknownTaskKey = QStringLiteral("unknown_task");

void AppendEscaped(QString& key, QStringView character) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char byte : character.toUtf8()) {
    const auto b = static_cast<unsigned char>(byte);
    key += u'%';
    key += QLatin1Char(kHex[b >> 4]);
    key += QLatin1Char(kHex[b & 15]);
  }
}

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

}  // namespace

QString TaskCatalogue::TaskKey(QString application) {
  if (IsPath(application) || application.isEmpty()) {
    for (QChar& c : application) {
      if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return application;
  }
  // The store is an INI file and the catalogue a list of TAB-separated lines; a name that a
  // window picked must not read back as a section, a comment, the day's total, the time of no
  // known application, another field or line, or a shorter name with its blanks trimmed.
  const bool reserved = application.compare(kTotalKey, Qt::CaseInsensitive) == 0 ||
                        application.compare(kUnknownTaskKey, Qt::CaseInsensitive) == 0;
  QString key;
  key.reserve(application.size());
  const qsizetype size = application.size();
  for (qsizetype i = 0; i < size;) {
    // A character outside the basic plane is two code units; it is kept or escaped whole.
    const qsizetype length =
        application[i].isHighSurrogate() && i + 1 < size && application[i + 1].isLowSurrogate() ? 2
                                                                                                : 1;
    const QChar c = application[i];
    const char16_t u = c.unicode();
    bool escape = u == u'%' || u == u'=' || u == u';' || u < 0x20 || u == 0x7f;
    // A byte-order mark in front would vanish from a catalogue that starts with this key.
    if (i == 0) escape = escape || reserved || u == u'[' || u == u'#' || u == 0xfeff || c.isSpace();
    if (i + length == size) escape = escape || c.isSpace();
    if (escape)
      AppendEscaped(key, QStringView(application).mid(i, length));
    else
      key += QStringView(application).mid(i, length);
    i += length;
  }
  return key;
}

QString TaskCatalogue::ApplicationName(const QString& key) {
  if (IsPath(key) || !key.contains(u'%')) return key;
  // The escaped bytes of a character come in a row: they are gathered and read as UTF-8.
  QString name;
  name.reserve(key.size());
  QByteArray bytes;
  // A byte-order mark among them is a character of the name like any other.
  const auto decoded = [](const QByteArray& utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(decoder(utf8));
  };
  for (qsizetype i = 0; i < key.size();) {
    if (key[i] == u'%' && i + 2 < key.size() && HexDigit(key[i + 1]) >= 0 &&
        HexDigit(key[i + 2]) >= 0) {
      bytes += char(HexDigit(key[i + 1]) * 16 + HexDigit(key[i + 2]));
      i += 3;
      continue;
    }
    if (!bytes.isEmpty()) name += decoded(std::exchange(bytes, QByteArray()));
    name += key[i];
    ++i;
  }
  if (!bytes.isEmpty()) name += decoded(bytes);
  return name;
}

QString TaskCatalogue::NewEntry(const QString& application, const QString& title) {
  // A TAB or a line break in a window title would split the entry into wrong fields or lines.
  const auto oneLine = [](QString text) {
    for (QChar& c : text) {
      if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return text;
  };
  const QString name = oneLine(title);
  if (!name.isEmpty()) return application + u'\t' + name + u'\t' + QString::number(kGroupWork);
  if (!IsPath(application))
    return application + u'\t' + oneLine(ApplicationName(application)) + u'\t' +
           QString::number(kGroupHidden);
  // Paths from either system: the file name follows the last separator of both kinds.
  const qsizetype cut = std::max(application.lastIndexOf(u'/'), application.lastIndexOf(u'\\'));
  return application + u'\t' + application.mid(cut + 1) + u'\t' + QString::number(kGroupHidden);
}

QString TaskCatalogue::BuildRestrictedList() const {
  QString list;
  for (const QString& line : lines_.lines()) {
    const TaskLine t = SplitTaskLine(line);
    if (t.group == QStringLiteral("6")) list = t.application + u';' + list;
  }
  return list;
}

}  // namespace options
