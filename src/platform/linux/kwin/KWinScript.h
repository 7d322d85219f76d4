#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

namespace platform::kwin {

// KWin tells the window in front to a script it runs, and to nobody else. The tracker hands
// KWin a small script of its own over D-Bus; the script calls the tracker back on the session
// bus with every change of the active window and of its caption:
//   Window(pid, resourceClass, caption)  the active window, or its new caption
//   Closed(pid)                          the window last reported went away
// Every argument is a string: KWin gives a number from a script the D-Bus type it happens to
// have (int32 or double), which a fixed signature on our side would not match.

// The D-Bus name of our callback object, and of the script in KWin.
inline constexpr const char* kCallbackPath = "/KWinForeground";
inline constexpr const char* kCallbackInterface = "org.brannoc.Horalog.KWinForeground";
inline constexpr const char* kScriptName = "horalog-foreground";

// The script's text, calling back `service` (the tracker's own name on the bus). It runs on
// KWin 5 (clientActivated, activeClient, clientRemoved) and on KWin 6 (windowActivated,
// activeWindow, windowRemoved).
QString ForegroundScript(const QString& service);

// What the script said last. Between two windows KWin reports no window at all for a moment
// (pid 0, no class, no caption): that report is passed over, so the previous window counts
// until the next one is told; only the first report, made as the script starts, may say that
// nothing is in front. A window with a class but pid 0 is an X client that does not state its
// pid. A window that went away is forgotten, and then nothing is in front.
class ForegroundReports {
 public:
  struct Window {
    std::int64_t pid = 0;  // 0: not told, or nothing in front (no class either)
    QString resourceClass;
    QString caption;
    bool operator==(const Window&) const = default;
  };

  // A report of the script; false when it was passed over (no window).
  bool Activated(const QString& pid, const QString& resourceClass, const QString& caption);
  void Closed(const QString& pid);
  // KWin went away, or its script is loaded anew: nothing is known until it reports.
  void Forget();

  // The script has reported since it started, if only that nothing is in front.
  bool Known() const { return known_; }
  const Window& Active() const { return active_; }
  // When another window (or none) came to the front, as reported.
  std::chrono::steady_clock::time_point ActiveSince() const { return since_; }

 private:
  bool known_ = false;
  Window active_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  void Activate(const Window& window);
};

}  // namespace platform::kwin
