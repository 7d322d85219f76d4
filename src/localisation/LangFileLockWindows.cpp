#include "localisation/LangFileLock.h"

#include <windows.h>

namespace localisation {

std::unique_ptr<LangFileLock> LangFileLock::Open(const QString& path, Mode mode) {
  // Others may read the file and replace it by renaming over it, as on Unix; the lock says
  // whether they should. A folder is not opened without FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  OVERLAPPED whole{};
  const DWORD flags =
      (mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
  if (GetFileType(file) != FILE_TYPE_DISK ||
      !LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole)) {
    CloseHandle(file);
    return nullptr;
  }
  return std::unique_ptr<LangFileLock>(new LangFileLock(reinterpret_cast<std::intptr_t>(file)));
}

// Closing the handle releases its lock.
LangFileLock::~LangFileLock() { AllowReplace(); }

void LangFileLock::AllowReplace() {
  if (handle_ == 0) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = 0;
}

bool LangFileLock::ReadAll(QByteArray& data) {
  data.clear();
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  if (handle_ == 0) return false;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) return false;
    if (n == 0) return true;
    data.append(buffer, qsizetype(n));
  }
}

}  // namespace localisation
