#include "platform/windows/UserToken.h"

#include <windows.h>
// After windows.h, which it needs:
#include <sddl.h>

#include <memory>
#include <vector>

namespace platform::windows {

namespace {

// The TOKEN_USER of a process's token; empty when it cannot be read.
std::vector<BYTE> TokenUserOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) user.clear();
  CloseHandle(token);
  return user;
}

}  // namespace

bool RunsAsThisUser(void* process) {
  static const std::vector<BYTE> own = TokenUserOf(GetCurrentProcess());
  const std::vector<BYTE> other = TokenUserOf(static_cast<HANDLE>(process));
  if (own.empty() || other.empty()) return false;
  return EqualSid(reinterpret_cast<const TOKEN_USER*>(own.data())->User.Sid,
                  reinterpret_cast<const TOKEN_USER*>(other.data())->User.Sid) != 0;
}

bool PidRunsAsThisUser(std::uint32_t pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return false;
  const bool same = RunsAsThisUser(process);
  CloseHandle(process);
  return same;
}

std::wstring ThisUserSidText() {
  const std::vector<BYTE> own = TokenUserOf(GetCurrentProcess());
  if (own.empty()) return {};
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(own.data())->User.Sid, &text))
    return {};
  std::wstring sid(text);
  LocalFree(text);
  return sid;
}

}  // namespace platform::windows
