#include "platform/linux/gnome/GnomeExtension.h"

#include <QRegularExpression>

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
