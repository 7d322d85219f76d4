#pragma once

#include "platform/linux/Sources.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A screen locker of wlroots desktops runs (swaylock, hyprlock, waylock): they lock the
// session through the compositor and tell nobody else, so their process is the sign. The
// processes are looked at no more than every two seconds, and only new ones are read: a look
// costs the same however many processes the session has. The kernel's count of the last
// process started says whether there is any new one at all, and which numbers the new ones
// have: they are read by their numbers, without listing the table.
class LockerProcess : public LockSource {
 public:
  // `procRoot`: where the processes are listed (another folder in tests).
  explicit LockerProcess(std::string procRoot = "/proc");
  bool Running();
  bool Active() override { return Running(); }
  // Looks at the processes now, whatever the time since the last look.
  bool Look();
  // The locker names looked for, as a process's command name.
  static bool IsLocker(const char* command);
  // How many command names were read so far (for tests and measurements).
  std::size_t commandsRead() const { return commandsRead_; }
  // How many times the whole table was listed so far (for tests and measurements).
  std::size_t listings() const { return listings_; }

 private:
  struct Seen {
    pid_t pid;
    // Seen first at the last look: read once more, since a process started a moment before
    // may still have been the program that started it (a shell before it runs the locker).
    bool young;
    bool operator<(const Seen& other) const { return pid < other.pid; }
  };
  // The command name of process `pid` is a locker's; nullopt-like -1 when it cannot be read.
  // `owner`, where given, is set to the process's user.
  int ReadLocker(int procFd, const char* pid, uid_t* owner = nullptr);
  long LastPid() const;
  // Reads the processes numbered after `after` up to `last`, and once more those read first
  // at the last look.
  bool ReadNew(int procFd, long after, long last);
  // Lists the table and reads the processes not seen before.
  bool List(int procFd);
  void Remember(pid_t pid, bool young);

  std::string root_;
  bool running_ = false;
  std::chrono::steady_clock::time_point checked_{};
  bool everChecked_ = false;
  std::vector<Seen> seen_;  // sorted by pid: the processes of this user that are no locker
  pid_t locker_ = 0;        // the locker last found running
  long lastPid_ = -1;
  bool anyYoung_ = false;
  std::size_t commandsRead_ = 0;
  std::size_t listings_ = 0;
  std::size_t listedSize_ = 0;  // processes known after the last listing
};

}  // namespace platform
