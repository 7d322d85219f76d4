#pragma once

#include <functional>

namespace platform::windows {

// A hidden top-level window of ours that the session speaks to: Windows sends the end of the
// session (WM_QUERYENDSESSION, WM_ENDSESSION) to every top-level window, and the lock and
// unlock of the session (WM_WTSSESSION_CHANGE) to a window that asked for them. Its messages
// arrive through the thread's event loop, the toolkit's.
class SessionWindow {
 public:
  SessionWindow();
  ~SessionWindow();
  SessionWindow(const SessionWindow&) = delete;
  SessionWindow& operator=(const SessionWindow&) = delete;

  bool Locked() const { return locked_; }
  // Called once, when the session ends; Windows ends the program when it returns.
  void OnSessionEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

 private:
  // The window's messages, from its window procedure: true when one was handled, with the
  // answer in `result`.
  bool Handle(unsigned message, unsigned long long wParam, long long& result);
  friend struct SessionWindowProcedure;
  void* window_ = nullptr;
  bool notified_ = false;  // registered for the session's lock notifications
  bool locked_ = false;
  std::function<void()> onEnd_;
};

}  // namespace platform::windows
