#pragma once

#include <chrono>

namespace platform {

// A screen locker of wlroots desktops runs (swaylock, hyprlock, waylock): they lock the
// session through the compositor and tell nobody else, so their process is the sign. The
// processes are looked at no more than every two seconds.
class LockerProcess {
 public:
  bool Running();
  // The locker names looked for, as a process's command name.
  static bool IsLocker(const char* command);

 private:
  bool running_ = false;
  std::chrono::steady_clock::time_point checked_{};
  bool everChecked_ = false;
};

}  // namespace platform
