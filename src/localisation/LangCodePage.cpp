#include "localisation/LangCodePage.h"
#include "localisation/LangCodePageSystem.h"

#include <QHash>

#include <array>
#include <map>
#include <mutex>

namespace localisation {

namespace {

bool IsDoubleByte(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

}  // namespace

struct LangCodec::Tables {
  std::array<char16_t, 256> toUnicode{};
  QHash<char16_t, char> fromUnicode;
};

int CodePageOfCharset(int charset) {
  switch (charset) {
    case 204:
      return 1251;
    case 238:
      return 1250;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 163:
      return 1258;
    case 222:
      return 874;
    case 128:
      return 932;
    case 134:
      return 936;
    case 129:
      return 949;
    case 136:
      return 950;
    default:
      return 1252;
  }
}

LangCodec::LangCodec(int codePage) : codePage_(codePage) {
  if (IsDoubleByte(codePage)) return;
  tables_ = std::make_unique<Tables>();
  for (int b = 0; b < 256; ++b) {
    const char byte = char(b);
    const char16_t unit = system_codepage::DecodeByte(codePage, byte).value_or(char16_t(b));
    tables_->toUnicode[size_t(b)] = unit;
    if (!tables_->fromUnicode.contains(unit)) tables_->fromUnicode.insert(unit, byte);
  }
}

LangCodec::~LangCodec() = default;

const LangCodec& LangCodec::ForCodePage(int codePage) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<LangCodec>> codecs;
  std::lock_guard lock(mutex);
  auto& codec = codecs[codePage];
  if (!codec) codec.reset(new LangCodec(codePage));
  return *codec;
}

const LangCodec& LangCodec::ForCharset(int charset) {
  return ForCodePage(CodePageOfCharset(charset));
}

QString LangCodec::Decode(QByteArrayView bytes) const {
  if (tables_) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
      dst[i] = QChar(tables_->toUnicode[quint8(bytes[i])]);
    return out;
  }
  if (std::optional<QString> text = system_codepage::Decode(codePage_, bytes)) return *text;
  return QString::fromLatin1(bytes.data(), bytes.size());
}

std::optional<QByteArray> LangCodec::Encode(QStringView text) const {
  if (tables_) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
      const auto it = tables_->fromUnicode.constFind(c.unicode());
      if (it != tables_->fromUnicode.constEnd()) {
        out += *it;
        continue;
      }
      // Pages with combining accents (Vietnamese) hold a precomposed letter as base + mark.
      const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
      if (decomposed.size() < 2) return std::nullopt;
      for (QChar part : decomposed) {
        const auto p = tables_->fromUnicode.constFind(part.unicode());
        if (p == tables_->fromUnicode.constEnd()) return std::nullopt;
        out += *p;
      }
    }
    return out;
  }
  return system_codepage::Encode(codePage_, text);
}

}  // namespace localisation
