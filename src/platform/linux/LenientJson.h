#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

namespace platform {

// A compositor's message carries window titles, which are whatever bytes the window chose and
// not always UTF-8: such a title must not cost the whole message, so the bytes that are no
// UTF-8 become U+FFFD and the rest is read.
inline QJsonDocument ParseLenientJson(const QByteArray& json) {
  QJsonParseError error;
  QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error == QJsonParseError::IllegalUTF8String)
    doc = QJsonDocument::fromJson(QString::fromUtf8(json).toUtf8());
  return doc;
}

}  // namespace platform
