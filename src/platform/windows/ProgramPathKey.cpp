#include "platform/Desktop.h"

#include <windows.h>

namespace platform {

// Windows names a file case-blind, by its upper-case form, and takes / for \.
QString ProgramPathKey(const QString& path) {
  QString key = path;
  key.replace(u'/', u'\\');
  if (key.isEmpty()) return key;
  QString upper(key.size(), Qt::Uninitialized);
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE,
                              reinterpret_cast<const wchar_t*>(key.utf16()), int(key.size()),
                              reinterpret_cast<wchar_t*>(upper.data()), int(upper.size()), nullptr,
                              nullptr, 0);
  if (n != key.size()) return key.toUpper();
  return upper;
}

}  // namespace platform
