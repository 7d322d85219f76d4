#include "platform/linux/SourceList.h"

#include "platform/linux/dbus/SessionLock.h"
#include "platform/linux/gnome/GnomeForeground.h"
#include "platform/linux/gnome/MutterIdle.h"
#include "platform/linux/hyprland/HyprlandForeground.h"
#include "platform/linux/kwin/KWinForeground.h"
#include "platform/linux/proc/LockerProcess.h"
#include "platform/linux/sway/SwayForeground.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandIdle.h"
#include "platform/linux/wayland/WlrToplevels.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11Foreground.h"
#include "platform/linux/x11/X11ScreenSaver.h"

#include "core/DataFolder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace platform {

using linux_session::SessionFacts;

SessionFacts FactsOfSession(X11Connection* x, WaylandConnection* wayland) {
  SessionFacts facts = linux_session::SessionFromEnvironment();
  facts.x11Connected = x != nullptr;
  facts.x11HasSaver = x && x->Extension(&xcb_screensaver_id);
  // Asked only where it may answer: without a session bus the question would wait for one.
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
      QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus"))) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    facts.offersMutterIdle =
        bus.isConnected() && bus.interface() &&
        bus.interface()
            ->isServiceRegistered(QStringLiteral("org.gnome.Mutter.IdleMonitor"))
            .value();
  }
  if (wayland) {
    facts.waylandConnected = true;
    facts.offersExtIdleNotify = wayland->Offered("ext_idle_notifier_v1") > 0;
    facts.offersKdeIdle = wayland->Offered("org_kde_kwin_idle") > 0;
    facts.offersWlrToplevels = wayland->Offered("zwlr_foreign_toplevel_manager_v1") > 0;
  }
  return facts;
}

namespace {

// What the sources are made with.
struct Context {
  Context(const SessionFacts& f, X11Connection* x11, WaylandConnection* compositor)
      : facts(f), x(x11), wayland(compositor) {}
  const SessionFacts& facts;
  X11Connection* x;
  WaylandConnection* wayland;
  bool usesWayland = false;
  std::shared_ptr<X11Foreground> xForeground;
  std::shared_ptr<X11ScreenSaver> xSaver;

  // A source made over the compositor's connection, which is then kept open.
  template <typename Source>
  std::unique_ptr<Source> OverWayland(std::unique_ptr<Source> made) {
    usesWayland = usesWayland || made != nullptr;
    return made;
  }
  // X's screen saver, one for the idle time and the lock.
  std::shared_ptr<X11ScreenSaver> XSaver() {
    if (!xSaver && x) xSaver = X11ScreenSaver::Create(*x);
    return xSaver;
  }
};

using Foreground = std::shared_ptr<ForegroundSource>;
using Idle = std::shared_ptr<IdleSource>;
using Locks = std::vector<std::shared_ptr<LockSource>>;
namespace session = linux_session;

// How each source is made; nothing where it cannot be (with the reason in `problem`, where
// there is one to tell). One row per source of SessionSources.
const struct {
  session::ForegroundSource source;
  Foreground (*make)(Context&, QString* problem);
} kForeground[] = {
    {session::ForegroundSource::X11,
     [](Context& c, QString*) -> Foreground { return c.xForeground; }},
    {session::ForegroundSource::KWin,
     [](Context&, QString* problem) -> Foreground {
       // The script is this tracker's, named after its data folder.
       return KWinForeground::Create(
           core::DataFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QDir::currentPath()),
           problem);
     }},
    {session::ForegroundSource::Sway,
     [](Context& c, QString*) -> Foreground {
       return std::make_shared<SwayForeground>(c.facts.swaySocket);
     }},
    {session::ForegroundSource::Hyprland,
     [](Context& c, QString*) -> Foreground {
       return std::make_shared<HyprlandForeground>(hyprland::SocketFolder(
           qEnvironmentVariable("XDG_RUNTIME_DIR"), c.facts.hyprlandSignature));
     }},
    {session::ForegroundSource::Wlr,
     [](Context& c, QString*) -> Foreground {
       return c.wayland ? c.OverWayland(WlrToplevels::Create(*c.wayland)) : nullptr;
     }},
    {session::ForegroundSource::Gnome,
     [](Context&, QString*) -> Foreground { return GnomeForeground::Create(); }},
};

const struct {
  session::IdleSource source;
  Idle (*make)(Context&);
} kIdle[] = {
    {session::IdleSource::X11, [](Context& c) -> Idle { return c.XSaver(); }},
    {session::IdleSource::ExtIdleNotify,
     [](Context& c) -> Idle {
       return c.wayland ? c.OverWayland(
                              WaylandIdle::Create(*c.wayland, WaylandIdle::Protocol::ExtIdleNotify))
                        : nullptr;
     }},
    {session::IdleSource::KdeIdle,
     [](Context& c) -> Idle {
       return c.wayland
                  ? c.OverWayland(WaylandIdle::Create(*c.wayland, WaylandIdle::Protocol::KdeIdle))
                  : nullptr;
     }},
    {session::IdleSource::Gnome, [](Context&) -> Idle { return MutterIdle::Create(); }},
};

// Each asked in turn: any one that says so counts. logind's lock (with the desktop's screen
// saver service) is asked everywhere.
const struct {
  session::LockSource source;
  Locks (*make)(Context&);
} kLock[] = {
    {session::LockSource::X11,
     [](Context& c) -> Locks {
       return {c.XSaver(), std::make_shared<SessionLock>()};
     }},
    {session::LockSource::DBus,
     [](Context&) -> Locks { return {std::make_shared<SessionLock>()}; }},
    {session::LockSource::Locker,
     [](Context&) -> Locks {
       return {std::make_shared<LockerProcess>(), std::make_shared<SessionLock>()};
     }},
    {session::LockSource::Gnome,
     [](Context&) -> Locks {
       return {std::make_shared<SessionLock>(QStringLiteral("org.gnome.ScreenSaver"),
                                             QStringLiteral("/org/gnome/ScreenSaver"))};
     }},
};

template <typename Rows, typename Source>
auto RowOf(const Rows& rows, Source source) -> decltype(&rows[0]) {
  for (const auto& row : rows)
    if (row.source == source) return &row;
  return nullptr;
}

}  // namespace

ChosenSources MakeSources(const SessionFacts& facts, const linux_session::SourceChoice& choice,
                          X11Connection* x, WaylandConnection* wayland, bool& usesWayland) {
  Context context{facts, x, wayland};
  // Made wherever X runs: the X clients of Xwayland are known by it.
  if (x)
    context.xForeground = std::make_shared<X11Foreground>(
        *x, facts.sessionType == QLatin1String("wayland") || !facts.waylandDisplay.isEmpty());
  ChosenSources chosen;
  chosen.xClients = context.xForeground;
  if (const auto* row = RowOf(kForeground, choice.fallback)) {
    chosen.fallback = row->make(context, nullptr);
    if (chosen.fallback) chosen.fallbackName = linux_session::Name(choice.fallback);
  }
  if (const auto* row = RowOf(kForeground, choice.foreground)) {
    chosen.foreground = row->make(context, &chosen.foregroundProblem);
    chosen.foregroundName = linux_session::Name(choice.foreground);
    if (!chosen.foreground) {
      chosen.foreground = chosen.fallback;
      chosen.foregroundName = chosen.fallbackName;
    }
  }
  if (const auto* row = RowOf(kIdle, choice.idle)) {
    chosen.idle = row->make(context);
    if (chosen.idle) chosen.idleName = linux_session::Name(choice.idle);
  }
  chosen.lockName = linux_session::Name(choice.lock);
  if (const auto* row = RowOf(kLock, choice.lock)) {
    for (std::shared_ptr<LockSource>& lock : row->make(context))
      if (lock) chosen.locks.push_back(std::move(lock));
  }
  usesWayland = context.usesWayland;
  return chosen;
}

}  // namespace platform
