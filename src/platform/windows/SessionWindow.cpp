#include "platform/windows/SessionWindow.h"

#include <windows.h>
// After windows.h, which it needs:
#include <wtsapi32.h>

namespace platform::windows {

namespace {

const wchar_t kClassName[] = L"HoralogSessionWindow";

}  // namespace

struct SessionWindowProcedure {
  static LRESULT CALLBACK Run(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SessionWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    long long result = 0;
    if (self && self->Handle(message, wParam, result)) return LRESULT(result);
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

SessionWindow::SessionWindow() {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = &SessionWindowProcedure::Run;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = kClassName;
  RegisterClassExW(&cls);  // fails harmlessly when a second one registers it again
  // Top-level (not message-only, which the end of the session does not reach) and never shown.
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Horalog session", WS_POPUP, 0, 0, 0,
                                0, nullptr, nullptr, cls.hInstance, nullptr);
  if (!window) return;
  window_ = window;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  notified_ = WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) != 0;
}

SessionWindow::~SessionWindow() {
  if (!window_) return;
  HWND window = static_cast<HWND>(window_);
  if (notified_) WTSUnRegisterSessionNotification(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

bool SessionWindow::Handle(unsigned message, unsigned long long wParam, long long& result) {
  switch (message) {
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_LOCK) locked_ = true;
      if (wParam == WTS_SESSION_UNLOCK) locked_ = false;
      result = 0;
      return true;
    case WM_QUERYENDSESSION:
      result = TRUE;  // nothing to ask the user: the count is saved, not lost
      return true;
    case WM_ENDSESSION:
      // The program ends when this returns: save now.
      if (wParam && onEnd_) {
        auto onEnd = std::move(onEnd_);
        onEnd_ = {};
        onEnd();
      }
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace platform::windows
