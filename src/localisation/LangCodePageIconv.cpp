#include "localisation/LangCodePageSystem.h"

#include <iconv.h>
#include <cerrno>
#include <cstring>

namespace localisation::system_codepage {

namespace {

QByteArray IconvName(int codePage) { return "CP" + QByteArray::number(codePage); }

// One conversion through iconv; empty optional on a sequence the target cannot hold.
// Invalid input bytes are replaced (decoding) or make the conversion fail (encoding).
std::optional<QByteArray> Convert(const QByteArray& to, const QByteArray& from,
                                  QByteArrayView input, bool replaceInvalid,
                                  const QByteArray& replacement) {
  iconv_t cd = iconv_open(to.constData(), from.constData());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  QByteArray out;
  out.resize(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = size_t(input.size());
  char* dst = out.data();
  size_t outLeft = size_t(out.size());
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1)) continue;
    if (errno == E2BIG) {
      const qsizetype used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = size_t(out.size() - used);
      continue;
    }
    if (!replaceInvalid) {
      ok = false;
      break;
    }
    // An invalid or cut sequence: one byte becomes the replacement character.
    if (outLeft < size_t(replacement.size())) {
      const qsizetype used = dst - out.data();
      out.resize(out.size() + replacement.size() + 16);
      dst = out.data() + used;
      outLeft = size_t(out.size() - used);
    }
    memcpy(dst, replacement.constData(), size_t(replacement.size()));
    dst += replacement.size();
    outLeft -= size_t(replacement.size());
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (ok) iconv(cd, nullptr, nullptr, &dst, &outLeft);  // flush shift state, pending marks
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(dst - out.data());
  return out;
}

}  // namespace

std::optional<char16_t> DecodeByte(int codePage, char byte) {
  const auto utf16 = Convert("UTF-16LE", IconvName(codePage), QByteArrayView(&byte, 1), false, {});
  if (!utf16 || utf16->size() != 2) return std::nullopt;
  return char16_t(quint8((*utf16)[0]) | (quint8((*utf16)[1]) << 8));
}

std::optional<QString> Decode(int codePage, QByteArrayView bytes) {
  const auto utf16 =
      Convert("UTF-16LE", IconvName(codePage), bytes, true, QByteArray::fromRawData("\xFD\xFF", 2));
  if (!utf16) return std::nullopt;
  return QString(reinterpret_cast<const QChar*>(utf16->constData()), utf16->size() / 2);
}

std::optional<QByteArray> Encode(int codePage, QStringView text) {
  return Convert(IconvName(codePage), "UTF-8", text.toUtf8(), false, {});
}

}  // namespace localisation::system_codepage
