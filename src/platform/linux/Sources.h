#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace platform {

// The three questions the tracker asks of a Linux session, one small interface each. Every
// source (X11, a compositor's IPC or script, a Wayland protocol, a D-Bus service, a process)
// is a class that answers one or more of them; SessionSources picks one per question and
// SourceComposition puts the answers together.

// The window in front as one source tells it.
struct FrontWindow {
  std::int64_t pid = 0;  // 0: nothing in front, or a window whose process the source does not know
  QString title;
  // When the window came to the front, where the source tells it as it happens.
  std::optional<std::chrono::steady_clock::time_point> since;
  // A window whose process the source does not tell: the app id (or X class) that names its
  // application, which may be empty. Nothing where the source says no more than the pid.
  std::optional<QString> appId;
  // An X client of Xwayland that states no pid: the X server may know it by its connection.
  bool xClient = false;
  // Something is in front that the source cannot show (a Wayland window, to X).
  bool hidden = false;
};

// Which window is in front, with its process where the source can tell it.
class ForegroundSource {
 public:
  virtual ~ForegroundSource() = default;
  // The source follows the desktop and has told what is in front, if only that nothing is.
  virtual bool Known() const = 0;
  virtual FrontWindow Front() = 0;
  // A number that stays the same while the window of `pid` stays in front, as far as the
  // source knows without asking anyone; 0 where it cannot tell.
  virtual std::uint64_t FrontStamp(std::int64_t /*pid*/) const { return 0; }
  // The advice about a helper that the source needs (GNOME's extension) is due: true once.
  // `locked` tells whether the session is locked, asked only when it matters.
  virtual bool HelperAdviceDue(const std::function<bool()>& /*locked*/) { return false; }
  // `onGivingUp` is called once the source will never answer, with the reason in words. It
  // is called from the source's own event: the source must not be deleted in it.
  void WhenGivingUp(std::function<void(const QString& why)> onGivingUp) {
    givingUp_ = std::move(onGivingUp);
  }

 protected:
  void GiveUp(const QString& why) {
    // Once: the callee may set another.
    const std::function<void(const QString&)> givingUp = std::exchange(givingUp_, nullptr);
    if (givingUp) givingUp(why);
  }

 private:
  std::function<void(const QString&)> givingUp_;
};

// How long the user has not touched the keyboard or the mouse.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // Nothing when the source cannot tell (any more).
  virtual std::optional<std::int64_t> IdleMilliseconds() const = 0;
  // A program that keeps the screen awake (a playing video) holds the idle time back as
  // input would.
  virtual bool HonoursInhibitors() const = 0;
};

// Whether the session is locked or its screen saver runs.
class LockSource {
 public:
  virtual ~LockSource() = default;
  virtual bool Active() = 0;
};

}  // namespace platform
