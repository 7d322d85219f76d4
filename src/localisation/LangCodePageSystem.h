#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The system's own conversions between a Windows code page and Unicode, under LangCodec:
// iconv on Unix (LangCodePageIconv.cpp), the code page functions of Windows there
// (LangCodePageWindows.cpp).
namespace localisation::system_codepage {

// The character that the single byte `byte` stands for in `codePage`; nothing where the page
// leaves it undefined.
std::optional<char16_t> DecodeByte(int codePage, char byte);
// `bytes` in Unicode; an invalid or cut sequence becomes U+FFFD, one per byte. Nothing when
// the system does not know the page.
std::optional<QString> Decode(int codePage, QByteArrayView bytes);
// `text` in the page; nothing when a character has no place in it.
std::optional<QByteArray> Encode(int codePage, QStringView text);

}  // namespace localisation::system_codepage
