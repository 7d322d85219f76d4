#include "platform/linux/proc/LockerProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {

bool LockerProcess::IsLocker(const char* command) {
  for (const char* name : {"swaylock", "hyprlock", "waylock", "gtklock"})
    if (std::strcmp(command, name) == 0) return true;
  return false;
}

bool LockerProcess::Running() {
  const auto now = std::chrono::steady_clock::now();
  if (everChecked_ && now - checked_ < std::chrono::seconds(2)) return running_;
  everChecked_ = true;
  checked_ = now;
  running_ = false;
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  const int procFd = ::dirfd(proc);
  const uid_t self = ::getuid();
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    struct stat info {};
    // A locker of this user locks this user's session; root's tracker sees every user's.
    if (::fstatat(procFd, entry->d_name, &info, 0) != 0 || (self != 0 && info.st_uid != self))
      continue;
    char path[sizeof(entry->d_name) + 8];
    std::snprintf(path, sizeof path, "%s/comm", entry->d_name);
    const int fd = ::openat(procFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char command[32] = {};
    const ssize_t n = ::read(fd, command, sizeof command - 1);
    ::close(fd);
    if (n <= 0) continue;
    command[n] = '\0';
    if (char* end = std::strchr(command, '\n')) *end = '\0';
    if (IsLocker(command)) {
      running_ = true;
      break;
    }
  }
  ::closedir(proc);
  return running_;
}

}  // namespace platform
