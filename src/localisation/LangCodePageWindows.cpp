#include "localisation/LangCodePageSystem.h"

#include <windows.h>

namespace localisation::system_codepage {

namespace {

// One character of `codePage` (one byte, or a lead and a trail byte); nothing when it is
// invalid there.
std::optional<QString> DecodeStrict(int codePage, QByteArrayView bytes) {
  if (bytes.isEmpty()) return QString();
  const int n = MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(),
                                    int(bytes.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  QString out(n, Qt::Uninitialized);
  MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                      reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

}  // namespace

std::optional<char16_t> DecodeByte(int codePage, char byte) {
  const std::optional<QString> text = DecodeStrict(codePage, QByteArrayView(&byte, 1));
  if (!text || text->size() != 1) return std::nullopt;
  return text->at(0).unicode();
}

std::optional<QString> Decode(int codePage, QByteArrayView bytes) {
  if (!IsValidCodePage(UINT(codePage))) return std::nullopt;
  if (std::optional<QString> whole = DecodeStrict(codePage, bytes)) return whole;
  // Character by character, so that an invalid or cut sequence costs one byte, as iconv does.
  QString out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size();) {
    const qsizetype length =
        IsDBCSLeadByteEx(UINT(codePage), BYTE(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    if (const std::optional<QString> c = DecodeStrict(codePage, bytes.sliced(i, length))) {
      out += *c;
      i += length;
    } else {
      out += QChar(0xFFFD);
      ++i;
    }
  }
  return out;
}

std::optional<QByteArray> Encode(int codePage, QStringView text) {
  if (text.isEmpty()) return QByteArray();
  // No "best fit": a character the page lacks fails instead of becoming a look-alike.
  BOOL usedDefault = FALSE;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int n = WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                    nullptr, 0, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  QByteArray out(n, Qt::Uninitialized);
  WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS, wide, int(text.size()), out.data(), n,
                      nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

}  // namespace localisation::system_codepage
