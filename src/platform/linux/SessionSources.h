#pragma once

#include <QString>

namespace platform::linux_session {

// Where the answer to each of the tracker's three questions comes from on this session. Each
// source has a row in the tables of SessionSources.cpp (its name, where it runs, where a
// session takes it unasked) and one in SourceList.cpp (how it is made).
enum class ForegroundSource { None, X11, KWin, Sway, Hyprland, Wlr, Gnome };
enum class IdleSource { None, X11, ExtIdleNotify, KdeIdle, Gnome };
// The lock: X11's saver with the session's D-Bus services (logind's LockedHint and
// org.freedesktop.ScreenSaver), the D-Bus services alone, or those with a running screen
// locker program (wlroots desktops, whose lockers tell nobody), or GNOME's own
// org.gnome.ScreenSaver with logind.
enum class LockSource { X11, DBus, Locker, Gnome };

// What the session tells about itself: its environment, and what the compositor offered
// when the tracker connected to it.
struct SessionFacts {
  QString sessionType;         // XDG_SESSION_TYPE
  QString waylandDisplay;      // WAYLAND_DISPLAY
  QString display;             // DISPLAY
  QString currentDesktop;      // XDG_CURRENT_DESKTOP, colon-separated
  QString swaySocket;          // SWAYSOCK
  QString hyprlandSignature;   // HYPRLAND_INSTANCE_SIGNATURE
  QString foregroundOverride;  // HORALOG_FOREGROUND
  QString idleOverride;        // HORALOG_IDLE
  // What the compositor and the X server offer.
  bool waylandConnected = false;
  bool offersExtIdleNotify = false;
  bool offersKdeIdle = false;
  bool offersWlrToplevels = false;
  bool x11Connected = false;
  bool x11HasSaver = false;
  // Mutter's org.gnome.Mutter.IdleMonitor answers on the session bus.
  bool offersMutterIdle = false;
};

struct SourceChoice {
  ForegroundSource foreground = ForegroundSource::None;
  IdleSource idle = IdleSource::None;
  LockSource lock = LockSource::DBus;
  // Takes the place of `foreground` where that cannot be made or gives up.
  ForegroundSource fallback = ForegroundSource::None;
  bool operator==(const SourceChoice&) const = default;
};

// The facts of this process's session; the `offers…` ones are left for the caller to fill.
SessionFacts SessionFromEnvironment();

// The best source per question. On a Wayland session X11's idle counter is never chosen
// (through Xwayland it sees only input to X windows); where nothing can tell, the answer is
// None. An override names the one source to use; one that cannot run here gives None.
SourceChoice PickSources(const SessionFacts& facts);

// The names `horalog --status --json` gives them, which are also the overrides' values.
QString Name(ForegroundSource source);
QString Name(IdleSource source);
QString Name(LockSource source);

}  // namespace platform::linux_session
