#include "platform/linux/proc/LockerProcess.h"

#include "platform/linux/proc/ProcEntry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

LockerProcess::LockerProcess(std::string procRoot) : root_(std::move(procRoot)) {}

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
  return Look();
}

long LockerProcess::LastPid() const {
  // The last field of loadavg: the process id handed out last in this namespace.
  const int fd = ::open((root_ + "/loadavg").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[128] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return -1;
  const char* last = std::strrchr(text, ' ');
  if (!last) return -1;
  char* end = nullptr;
  const long pid = std::strtol(last + 1, &end, 10);
  return end != last + 1 ? pid : -1;
}

int LockerProcess::ReadLocker(int procFd, const char* pid) {
  char path[64];
  std::snprintf(path, sizeof path, "%s/comm", pid);
  const int fd = ::openat(procFd, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char command[32] = {};
  const ssize_t n = ::read(fd, command, sizeof command - 1);
  ::close(fd);
  ++commandsRead_;
  if (n <= 0) return -1;
  command[n] = '\0';
  if (char* end = std::strchr(command, '\n')) *end = '\0';
  return IsLocker(command) ? 1 : 0;
}

bool LockerProcess::Look() {
  const int procFd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (procFd < 0) return running_ = false;
  // The locker found before, while it runs, is the answer.
  if (locker_ != 0) {
    const std::string pid = std::to_string(locker_);
    if (ReadLocker(procFd, pid.c_str()) == 1) {
      ::close(procFd);
      return running_ = true;
    }
    locker_ = 0;
  }
  // No process started since the last look, none that may still turn into a locker: nothing
  // new to read.
  const long last = LastPid();
  if (last >= 0 && last == lastPid_ && !anyYoung_) {
    ::close(procFd);
    return running_ = false;
  }
  lastPid_ = last;
  DIR* proc = ::fdopendir(procFd);
  if (!proc) {
    ::close(procFd);
    return running_ = false;
  }
  running_ = false;
  const uid_t self = ::getuid();
  std::vector<Seen> now;
  now.reserve(seen_.size() + 16);
  anyYoung_ = false;
  while (const dirent* entry = ::readdir(proc)) {
    const pid_t pid = pid_t(ProcessOfEntry(entry->d_name));
    if (pid == 0) continue;
    const auto known = std::lower_bound(seen_.begin(), seen_.end(), Seen{pid, false});
    const bool before = known != seen_.end() && known->pid == pid;
    if (before && !known->young) {
      now.push_back({pid, false});
      continue;
    }
    if (!before) {
      struct stat info {};
      // A locker of this user locks this user's session; root's tracker sees every user's.
      if (::fstatat(::dirfd(proc), entry->d_name, &info, 0) != 0 ||
          (self != 0 && info.st_uid != self)) {
        now.push_back({pid, false});
        continue;
      }
    }
    const int locker = ReadLocker(::dirfd(proc), entry->d_name);
    if (locker == 1) {
      running_ = true;
      locker_ = pid;
      // The rest are read at the next look after the locker is gone.
      anyYoung_ = true;
      now.push_back({pid, true});
      continue;
    }
    if (locker < 0) continue;
    // Read twice before it counts as no locker: at its first look and at the next.
    now.push_back({pid, !before});
    anyYoung_ = anyYoung_ || !before;
  }
  ::closedir(proc);
  std::sort(now.begin(), now.end());
  seen_ = std::move(now);
  return running_;
}

}  // namespace platform
