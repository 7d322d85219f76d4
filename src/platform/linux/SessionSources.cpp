#include "platform/linux/SessionSources.h"

#include <QStringList>

#include <cstddef>

namespace platform::linux_session {

SessionFacts SessionFromEnvironment() {
  SessionFacts f;
  f.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
  f.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  f.display = qEnvironmentVariable("DISPLAY");
  f.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  f.swaySocket = qEnvironmentVariable("SWAYSOCK");
  f.hyprlandSignature = qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE");
  f.foregroundOverride = qEnvironmentVariable("HORALOG_FOREGROUND").trimmed().toLower();
  f.idleOverride = qEnvironmentVariable("HORALOG_IDLE").trimmed().toLower();
  return f;
}

namespace {

bool WaylandSession(const SessionFacts& f) {
  return f.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
         !f.waylandDisplay.isEmpty();
}

bool DesktopIs(const SessionFacts& f, QLatin1String name) {
  for (const QString& part : f.currentDesktop.split(u':', Qt::SkipEmptyParts))
    if (part.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// One row per source: its name (in the status, and as the override's value), whether it can
// run on this session at all, and whether the session takes it unasked. A session takes the
// first row, in the table's order, that it takes unasked and that runs.
template <typename Source>
struct Row {
  Source source;
  const char* name;
  bool (*runs)(const SessionFacts&);
  bool (*unasked)(const SessionFacts&);
};

bool Always(const SessionFacts&) { return true; }
bool Never(const SessionFacts&) { return false; }
bool OnWayland(const SessionFacts& f) { return WaylandSession(f); }

// The compositor's own channel first: it tells the process, which the generic protocol does
// not. X11 last on Wayland: it sees only the X clients of Xwayland. On GNOME our extension is
// the only way; until it answers the application in front is unseen, which the tracker says,
// rather than guessing from Xwayland's few windows.
constexpr Row<ForegroundSource> kForeground[] = {
    {ForegroundSource::KWin, "kwin", Always,
     [](const SessionFacts& f) { return WaylandSession(f) && DesktopIs(f, QLatin1String("KDE")); }},
    {ForegroundSource::Gnome, "gnome", Always,
     [](const SessionFacts& f) {
       return WaylandSession(f) && DesktopIs(f, QLatin1String("GNOME"));
     }},
    {ForegroundSource::Sway, "sway", [](const SessionFacts& f) { return !f.swaySocket.isEmpty(); },
     OnWayland},
    {ForegroundSource::Hyprland, "hyprland",
     [](const SessionFacts& f) { return !f.hyprlandSignature.isEmpty(); }, OnWayland},
    {ForegroundSource::Wlr, "wlr",
     [](const SessionFacts& f) { return f.waylandConnected && f.offersWlrToplevels; }, OnWayland},
    {ForegroundSource::X11, "x11", [](const SessionFacts& f) { return f.x11Connected; }, Always},
    {ForegroundSource::None, "none", Always, Never},
};

// On a Wayland session X11's idle counter is never taken: through Xwayland it sees only input
// to X windows. Mutter offers no idle protocol to clients; its D-Bus monitor tells the same.
constexpr Row<IdleSource> kIdle[] = {
    {IdleSource::Gnome, "gnome", [](const SessionFacts& f) { return f.offersMutterIdle; },
     [](const SessionFacts& f) {
       return WaylandSession(f) && DesktopIs(f, QLatin1String("GNOME"));
     }},
    {IdleSource::ExtIdleNotify, "ext-idle-notify",
     [](const SessionFacts& f) { return f.waylandConnected && f.offersExtIdleNotify; }, OnWayland},
    {IdleSource::KdeIdle, "kde-idle",
     [](const SessionFacts& f) { return f.waylandConnected && f.offersKdeIdle; }, OnWayland},
    {IdleSource::X11, "x11", [](const SessionFacts& f) { return f.x11Connected && f.x11HasSaver; },
     [](const SessionFacts& f) { return !WaylandSession(f); }},
    {IdleSource::None, "none", Always, Never},
};

// The lock is never named by an override: the first row that the session takes.
constexpr Row<LockSource> kLock[] = {
    {LockSource::X11, "x11", Always,
     [](const SessionFacts& f) { return !WaylandSession(f) && f.x11Connected; }},
    {LockSource::Gnome, "gnome", Always,
     [](const SessionFacts& f) {
       return WaylandSession(f) && DesktopIs(f, QLatin1String("GNOME"));
     }},
    {LockSource::Locker, "locker", Always,
     [](const SessionFacts& f) {
       return WaylandSession(f) && (!f.swaySocket.isEmpty() || !f.hyprlandSignature.isEmpty() ||
                                    (f.offersWlrToplevels && !DesktopIs(f, QLatin1String("KDE"))));
     }},
    {LockSource::DBus, "dbus", Always, Always},
};

// The source an override names, where it runs; else the first that the session takes
// unasked and that runs; else `none`.
template <typename Source, std::size_t N>
Source Pick(const Row<Source> (&rows)[N], const SessionFacts& f, const QString& override,
            Source none) {
  if (!override.isEmpty()) {
    for (const Row<Source>& row : rows)
      if (QLatin1String(row.name) == override) return row.runs(f) ? row.source : none;
  }
  for (const Row<Source>& row : rows)
    if (row.unasked(f) && row.runs(f)) return row.source;
  return none;
}

template <typename Source, std::size_t N>
QString NameIn(const Row<Source> (&rows)[N], Source source) {
  for (const Row<Source>& row : rows)
    if (row.source == source) return QLatin1String(row.name);
  return {};
}

}  // namespace

SourceChoice PickSources(const SessionFacts& f) {
  SourceChoice choice;
  choice.foreground = Pick(kForeground, f, f.foregroundOverride, ForegroundSource::None);
  // A KWin that refuses the script still shows the X clients of its Xwayland, unless KWin was
  // asked for by name.
  if (choice.foreground == ForegroundSource::KWin && f.foregroundOverride.isEmpty() &&
      f.x11Connected)
    choice.fallback = ForegroundSource::X11;
  choice.idle = Pick(kIdle, f, f.idleOverride, IdleSource::None);
  choice.lock = Pick(kLock, f, QString(), LockSource::DBus);
  return choice;
}

QString Name(ForegroundSource source) { return NameIn(kForeground, source); }
QString Name(IdleSource source) { return NameIn(kIdle, source); }
QString Name(LockSource source) { return NameIn(kLock, source); }

}  // namespace platform::linux_session
