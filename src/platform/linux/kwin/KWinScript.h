#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

namespace platform::kwin {

// KWin tells the window in front to a script it runs, and to nobody else. The tracker hands
// KWin a small script of its own over D-Bus; the script calls the tracker back on the session
// bus with every change of the active window and of its caption:
//   Window(pid, resourceClass, caption)  the active window, or its new caption
//   Closed(pid)                          the window last reported went away
// Every argument is a string: KWin gives a number from a script the D-Bus type it happens to
// have (int32 or double), which a fixed signature on our side would not match.
// A window's new captions are told at most once a time per kTitleIntervalMs (the last one
// after the interval), for a terminal may change its title many times a second; another
// window in front is told at once.

// The D-Bus name of our callback object.
inline constexpr const char* kCallbackPath = "/KWinForeground";
inline constexpr const char* kCallbackInterface = "org.brannoc.Horalog.KWinForeground";
inline constexpr int kTitleIntervalMs = 1000;

// The name of the script in KWin and of its file, one per tracker (per data folder): two
// trackers of one session do not unload each other's script, and a tracker that was killed
// finds the copy it left under the same name.
struct ScriptNames {
  QString script;  // the name KWin knows it by
  QString file;    // the file's name, without a folder
};
ScriptNames NamesFor(const QString& dataFolder);

// The script's text, calling back `service` (the tracker's own name on the bus). It runs on
// KWin 5 (clientActivated, activeClient, clientRemoved) and on KWin 6 (windowActivated,
// activeWindow, windowRemoved).
QString ForegroundScript(const QString& service);

// What the script said last. Between two windows KWin reports no window at all for a moment
// (pid 0, no class, no caption); so does it when nothing is in front, an empty virtual
// desktop. An empty report therefore counts as nothing in front only once it has stood for
// kEmptyGrace, and then from the moment it came; a window reported before that was a switch.
// The first report, made as the script starts, may say at once that nothing is in front. A
// window with a class but pid 0 is an X client that does not state its pid. A window that
// went away is forgotten, and then nothing is in front.
class ForegroundReports {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kEmptyGrace{1000};

  struct Window {
    std::int64_t pid = 0;  // 0: not told, or nothing in front (no class either)
    QString resourceClass;
    QString caption;
    bool operator==(const Window&) const = default;
  };

  // A report of the script; false when it said that no window is in front.
  bool Activated(const QString& pid, const QString& resourceClass, const QString& caption,
                 Clock::time_point now = Clock::now());
  void Closed(const QString& pid, Clock::time_point now = Clock::now());
  // KWin went away, or its script is loaded anew: nothing is known until it reports.
  void Forget();

  // The script has reported since it started, if only that nothing is in front.
  bool Known() const { return known_; }
  Window Active(Clock::time_point now = Clock::now()) const;
  // When another window (or none) came to the front, as reported.
  Clock::time_point ActiveSince(Clock::time_point now = Clock::now()) const;

 private:
  bool known_ = false;
  Window active_;
  Clock::time_point since_ = Clock::now();
  // When an empty report came that no window followed yet.
  std::optional<Clock::time_point> emptySince_;
  bool EmptyStands(Clock::time_point now) const {
    return emptySince_ && now - *emptySince_ >= kEmptyGrace;
  }
  // An empty report that has stood long enough becomes nothing in front.
  void Settle(Clock::time_point now);
  void Activate(const Window& window, Clock::time_point at);
};

}  // namespace platform::kwin
