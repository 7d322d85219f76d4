#include "platform/linux/SessionSources.h"

#include <QStringList>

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

// Whether `source` can run on this session at all.
bool Runs(const SessionFacts& f, ForegroundSource source) {
  switch (source) {
    case ForegroundSource::None:
      return true;
    case ForegroundSource::X11:
      return f.x11Connected;
    case ForegroundSource::KWin:
      return f.kwinImplemented;
    case ForegroundSource::Sway:
      return !f.swaySocket.isEmpty();
    case ForegroundSource::Hyprland:
      return f.hyprlandImplemented && !f.hyprlandSignature.isEmpty();
    case ForegroundSource::Wlr:
      return f.waylandConnected && f.offersWlrToplevels;
    case ForegroundSource::Gnome:
      return f.gnomeImplemented;
  }
  return false;
}

bool Runs(const SessionFacts& f, IdleSource source) {
  switch (source) {
    case IdleSource::None:
      return true;
    case IdleSource::X11:
      return f.x11Connected && f.x11HasSaver;
    case IdleSource::ExtIdleNotify:
      return f.waylandConnected && f.offersExtIdleNotify;
    case IdleSource::KdeIdle:
      return f.waylandConnected && f.offersKdeIdle;
    case IdleSource::Gnome:
      return f.offersMutterIdle;
  }
  return false;
}

template <typename Source>
Source Named(const QString& name, std::initializer_list<Source> all, bool& found) {
  for (Source s : all) {
    if (Name(s) == name) {
      found = true;
      return s;
    }
  }
  found = false;
  return Source::None;
}

}  // namespace

SourceChoice PickSources(const SessionFacts& f) {
  SourceChoice choice;
  const bool wayland = WaylandSession(f);

  bool named = false;
  const ForegroundSource wantedForeground =
      Named(f.foregroundOverride,
            {ForegroundSource::None, ForegroundSource::X11, ForegroundSource::KWin,
             ForegroundSource::Sway, ForegroundSource::Hyprland, ForegroundSource::Wlr,
             ForegroundSource::Gnome},
            named);
  if (named) {
    choice.foreground = Runs(f, wantedForeground) ? wantedForeground : ForegroundSource::None;
  } else if (!wayland) {
    choice.foreground =
        Runs(f, ForegroundSource::X11) ? ForegroundSource::X11 : ForegroundSource::None;
  } else {
    // The compositor's own channel first: it tells the process, which the generic protocol
    // does not. X11 last: it sees only the X clients of Xwayland. On GNOME our extension is
    // the only way; until it answers the application in front is unseen, which the tracker
    // says, rather than guessing from Xwayland's few windows.
    std::initializer_list<ForegroundSource> order = {
        ForegroundSource::KWin,     ForegroundSource::Gnome, ForegroundSource::Sway,
        ForegroundSource::Hyprland, ForegroundSource::Wlr,   ForegroundSource::X11};
    choice.foreground = ForegroundSource::None;
    for (ForegroundSource s : order) {
      if (s == ForegroundSource::KWin && !DesktopIs(f, QLatin1String("KDE"))) continue;
      if (s == ForegroundSource::Gnome && !DesktopIs(f, QLatin1String("GNOME"))) continue;
      if (Runs(f, s)) {
        choice.foreground = s;
        break;
      }
    }
  }

  const IdleSource wantedIdle = Named(f.idleOverride,
                                      {IdleSource::None, IdleSource::X11, IdleSource::ExtIdleNotify,
                                       IdleSource::KdeIdle, IdleSource::Gnome},
                                      named);
  if (named) {
    choice.idle = Runs(f, wantedIdle) ? wantedIdle : IdleSource::None;
  } else if (!wayland) {
    choice.idle = Runs(f, IdleSource::X11) ? IdleSource::X11 : IdleSource::None;
  } else if (DesktopIs(f, QLatin1String("GNOME")) && Runs(f, IdleSource::Gnome)) {
    // Mutter offers no idle protocol to clients; its D-Bus monitor tells the same.
    choice.idle = IdleSource::Gnome;
  } else if (Runs(f, IdleSource::ExtIdleNotify)) {
    choice.idle = IdleSource::ExtIdleNotify;
  } else if (Runs(f, IdleSource::KdeIdle)) {
    choice.idle = IdleSource::KdeIdle;
  }

  if (!wayland && f.x11Connected)
    choice.lock = LockSource::X11;
  else if (wayland && DesktopIs(f, QLatin1String("GNOME")))
    choice.lock = LockSource::Gnome;
  else if (wayland && (!f.swaySocket.isEmpty() || !f.hyprlandSignature.isEmpty() ||
                       (f.offersWlrToplevels && !DesktopIs(f, QLatin1String("KDE")))))
    choice.lock = LockSource::Locker;
  else
    choice.lock = LockSource::DBus;
  return choice;
}

QString Name(ForegroundSource source) {
  switch (source) {
    case ForegroundSource::None:
      return QStringLiteral("none");
    case ForegroundSource::X11:
      return QStringLiteral("x11");
    case ForegroundSource::KWin:
      return QStringLiteral("kwin");
    case ForegroundSource::Sway:
      return QStringLiteral("sway");
    case ForegroundSource::Hyprland:
      return QStringLiteral("hyprland");
    case ForegroundSource::Wlr:
      return QStringLiteral("wlr");
    case ForegroundSource::Gnome:
      return QStringLiteral("gnome");
  }
  return {};
}

QString Name(IdleSource source) {
  switch (source) {
    case IdleSource::None:
      return QStringLiteral("none");
    case IdleSource::X11:
      return QStringLiteral("x11");
    case IdleSource::ExtIdleNotify:
      return QStringLiteral("ext-idle-notify");
    case IdleSource::KdeIdle:
      return QStringLiteral("kde-idle");
    case IdleSource::Gnome:
      return QStringLiteral("gnome");
  }
  return {};
}

QString Name(LockSource source) {
  switch (source) {
    case LockSource::X11:
      return QStringLiteral("x11");
    case LockSource::DBus:
      return QStringLiteral("dbus");
    case LockSource::Locker:
      return QStringLiteral("locker");
    case LockSource::Gnome:
      return QStringLiteral("gnome");
  }
  return {};
}

}  // namespace platform::linux_session
