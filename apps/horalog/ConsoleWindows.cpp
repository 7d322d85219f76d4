#include "Console.h"

#include <windows.h>

#include <cstdio>

namespace {

// A handle that leads somewhere: a file, a pipe or a console given by the starter.
bool Usable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void UseParentConsole() {
  // Output redirected into a file or a pipe (a script's "$(horalog --status)", "> out.txt")
  // stays where it was sent. Otherwise the answers go to the console of the command prompt
  // that started the program, when there is one; started from the desktop there is none and
  // nothing is shown.
  const bool out = Usable(STD_OUTPUT_HANDLE);
  const bool err = Usable(STD_ERROR_HANDLE);
  if (out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (!err && std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}
