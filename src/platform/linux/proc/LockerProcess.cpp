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

int LockerProcess::ReadLocker(int procFd, const char* pid, uid_t* owner) {
  char path[64];
  std::snprintf(path, sizeof path, "%s/comm", pid);
  const int fd = ::openat(procFd, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // The process's files belong to its user, as its folder does.
  struct stat info {};
  if (owner && ::fstat(fd, &info) != 0) {
    ::close(fd);
    return -1;
  }
  if (owner) *owner = info.st_uid;
  char command[32] = {};
  const ssize_t n = ::read(fd, command, sizeof command - 1);
  ::close(fd);
  ++commandsRead_;
  if (n <= 0) return -1;
  command[n] = '\0';
  if (char* end = std::strchr(command, '\n')) *end = '\0';
  return IsLocker(command) ? 1 : 0;
}

namespace {

// More numbers handed out than this since the last look (a build starting hundreds of
// compilers, say): listing the table is cheaper than trying each number.
constexpr long kMostNew = 256;

}  // namespace

bool LockerProcess::Look() {
  const int procFd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (procFd < 0) return running_ = false;
  bool list = false;
  // The locker found before, while it runs, is the answer.
  if (locker_ != 0) {
    const std::string pid = std::to_string(locker_);
    if (ReadLocker(procFd, pid.c_str()) == 1) {
      ::close(procFd);
      return running_ = true;
    }
    locker_ = 0;
    // What was read may have been a thread of the locker, which can end before its process:
    // the table tells whether the locker still runs.
    list = true;
  }
  // No process started since the last look, none that may still turn into a locker: nothing
  // new to read.
  const long last = LastPid();
  if (!list && last >= 0 && last == lastPid_ && !anyYoung_) {
    ::close(procFd);
    return running_ = false;
  }
  // A few new numbers: the new processes are read by their numbers, the table is not listed.
  // Settled processes that ended stay known until the list of them has grown enough.
  const bool byNumbers = !list && last >= 0 && lastPid_ >= 0 && last >= lastPid_ &&
                         last - lastPid_ <= kMostNew &&
                         seen_.size() <= 2 * listedSize_ + std::size_t(kMostNew);
  const long after = lastPid_;
  lastPid_ = last;
  if (byNumbers) {
    running_ = ReadNew(procFd, after, last);
    ::close(procFd);
    return running_;
  }
  return running_ = List(procFd);
}

void LockerProcess::Remember(pid_t pid, bool young) {
  const auto at = std::lower_bound(seen_.begin(), seen_.end(), Seen{pid, false});
  if (at != seen_.end() && at->pid == pid)
    at->young = young;
  else
    seen_.insert(at, Seen{pid, young});
}

bool LockerProcess::ReadNew(int procFd, long after, long last) {
  bool running = false;
  char name[24];
  // Those read first at the last look are read once more.
  for (Seen& seen : seen_) {
    if (!seen.young) continue;
    seen.young = false;
    std::snprintf(name, sizeof name, "%d", int(seen.pid));
    if (ReadLocker(procFd, name) == 1) {
      running = true;
      locker_ = seen.pid;
    }
  }
  anyYoung_ = false;
  const uid_t self = ::getuid();
  for (long pid = after + 1; pid <= last; ++pid) {
    std::snprintf(name, sizeof name, "%ld", pid);
    uid_t owner = self;
    const int locker = ReadLocker(procFd, name, self != 0 ? &owner : nullptr);
    // Gone already, or never a process of this namespace.
    if (locker < 0) continue;
    // A locker of this user locks this user's session; root's tracker sees every user's.
    if (owner != self) {
      Remember(pid_t(pid), false);
      continue;
    }
    if (locker == 1) {
      running = true;
      locker_ = pid_t(pid);
    }
    // Read twice before it counts as no locker: now and at the next look.
    Remember(pid_t(pid), true);
    anyYoung_ = true;
  }
  return running;
}

bool LockerProcess::List(int procFd) {
  DIR* proc = ::fdopendir(procFd);
  if (!proc) {
    ::close(procFd);
    return false;
  }
  ++listings_;
  bool running = false;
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
      running = true;
      locker_ = pid;
    }
    if (locker < 0) continue;
    // Read twice before it counts as no locker: at its first look and at the next.
    now.push_back({pid, !before});
    anyYoung_ = anyYoung_ || !before;
  }
  ::closedir(proc);
  std::sort(now.begin(), now.end());
  seen_ = std::move(now);
  listedSize_ = seen_.size();
  return running;
}

}  // namespace platform
