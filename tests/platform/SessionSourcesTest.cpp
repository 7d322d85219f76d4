#include "platform/linux/SessionSources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::linux_session;

// The sessions the tracker meets, each with what its compositor offers.
SessionFacts X11Session() {
  SessionFacts f;
  f.sessionType = QStringLiteral("x11");
  f.display = QStringLiteral(":0");
  f.x11Connected = true;
  f.x11HasSaver = true;
  return f;
}

SessionFacts Wayland(const char* desktop) {
  SessionFacts f;
  f.sessionType = QStringLiteral("wayland");
  f.waylandDisplay = QStringLiteral("wayland-0");
  f.currentDesktop = QString::fromLatin1(desktop);
  f.waylandConnected = true;
  return f;
}

SessionFacts Sway17() {
  SessionFacts f = Wayland("sway");
  f.swaySocket = QStringLiteral("/run/user/1000/sway-ipc.1000.1.sock");
  f.offersKdeIdle = true;
  f.offersWlrToplevels = true;
  return f;
}

SessionFacts WithXwayland(SessionFacts f) {
  f.display = QStringLiteral(":1");
  f.x11Connected = true;
  f.x11HasSaver = true;  // an Xwayland with the extension still counts only X input
  return f;
}

TEST(SessionSources, PicksPerSession) {
  struct Case {
    const char* name;
    SessionFacts facts;
    SourceChoice expected;
  };
  SessionFacts sway18 = Sway17();
  sway18.offersExtIdleNotify = true;
  SessionFacts labwc = Wayland("wlroots");
  labwc.offersWlrToplevels = true;
  labwc.offersExtIdleNotify = true;
  SessionFacts kde = WithXwayland(Wayland("KDE"));
  kde.offersExtIdleNotify = true;
  kde.offersKdeIdle = true;
  SessionFacts kdeX11 = X11Session();
  kdeX11.currentDesktop = QStringLiteral("KDE");
  SessionFacts kdeAmongOthers = kde;
  kdeAmongOthers.currentDesktop = QStringLiteral("plasma:kde");
  SessionFacts oldKde = Wayland("KDE");
  oldKde.offersKdeIdle = true;
  SessionFacts hyprland = Wayland("Hyprland");
  hyprland.hyprlandSignature = QStringLiteral("abc_123");
  hyprland.offersWlrToplevels = true;
  hyprland.offersExtIdleNotify = true;
  SessionFacts hyprlandNoSignature = hyprland;
  hyprlandNoSignature.hyprlandSignature.clear();
  SessionFacts weston = Wayland("weston");
  SessionFacts westonXwayland = WithXwayland(weston);
  SessionFacts typeOnly = WithXwayland(SessionFacts{});
  typeOnly.sessionType = QStringLiteral("wayland");  // WAYLAND_DISPLAY lost on the way
  SessionFacts noDisplay;
  SessionFacts xNoSaver = X11Session();
  xNoSaver.x11HasSaver = false;
  SessionFacts swayUnreachable = Sway17();
  swayUnreachable.waylandConnected = false;
  // GNOME 43 on Wayland: Xwayland, no idle or toplevel protocol for clients, Mutter's idle
  // monitor on the bus; Ubuntu names itself before GNOME.
  SessionFacts gnome = WithXwayland(Wayland("GNOME"));
  gnome.offersMutterIdle = true;
  SessionFacts ubuntu = gnome;
  ubuntu.currentDesktop = QStringLiteral("ubuntu:GNOME");
  SessionFacts gnomeNoMonitor = gnome;
  gnomeNoMonitor.offersMutterIdle = false;
  SessionFacts gnomeX11 = X11Session();
  gnomeX11.currentDesktop = QStringLiteral("GNOME");
  gnomeX11.offersMutterIdle = true;

  const std::vector<Case> cases = {
      {"X11", X11Session(), {ForegroundSource::X11, IdleSource::X11, LockSource::X11}},
      {"X11 without the saver extension",
       xNoSaver,
       {ForegroundSource::X11, IdleSource::None, LockSource::X11}},
      {"no display at all",
       noDisplay,
       {ForegroundSource::None, IdleSource::None, LockSource::DBus}},
      {"sway 1.7", Sway17(), {ForegroundSource::Sway, IdleSource::KdeIdle, LockSource::Locker}},
      {"sway 1.8", sway18, {ForegroundSource::Sway, IdleSource::ExtIdleNotify, LockSource::Locker}},
      {"sway, compositor unreachable: IPC only",
       swayUnreachable,
       {ForegroundSource::Sway, IdleSource::None, LockSource::Locker}},
      {"labwc", labwc, {ForegroundSource::Wlr, IdleSource::ExtIdleNotify, LockSource::Locker}},
      {"KDE: the KWin script, and X clients through Xwayland should KWin refuse it",
       kde,
       {ForegroundSource::KWin, IdleSource::ExtIdleNotify, LockSource::DBus,
        ForegroundSource::X11}},
      {"KDE named among other desktops",
       kdeAmongOthers,
       {ForegroundSource::KWin, IdleSource::ExtIdleNotify, LockSource::DBus,
        ForegroundSource::X11}},
      {"KDE on X11: EWMH and the saver extension",
       kdeX11,
       {ForegroundSource::X11, IdleSource::X11, LockSource::X11}},
      {"KDE without ext-idle-notify or Xwayland: nothing should KWin refuse the script",
       oldKde,
       {ForegroundSource::KWin, IdleSource::KdeIdle, LockSource::DBus}},
      {"Hyprland without its instance signature: the generic protocol",
       hyprlandNoSignature,
       {ForegroundSource::Wlr, IdleSource::ExtIdleNotify, LockSource::Locker}},
      {"Hyprland with its IPC",
       hyprland,
       {ForegroundSource::Hyprland, IdleSource::ExtIdleNotify, LockSource::Locker}},
      {"weston", weston, {ForegroundSource::None, IdleSource::None, LockSource::DBus}},
      {"weston with Xwayland: never X's idle counter",
       westonXwayland,
       {ForegroundSource::X11, IdleSource::None, LockSource::DBus}},
      {"GNOME on Wayland: the extension, Mutter's idle monitor and GNOME's screen saver",
       gnome,
       {ForegroundSource::Gnome, IdleSource::Gnome, LockSource::Gnome}},
      {"GNOME named after another desktop",
       ubuntu,
       {ForegroundSource::Gnome, IdleSource::Gnome, LockSource::Gnome}},
      {"GNOME without the idle monitor",
       gnomeNoMonitor,
       {ForegroundSource::Gnome, IdleSource::None, LockSource::Gnome}},
      {"GNOME on X11: EWMH and the saver extension",
       gnomeX11,
       {ForegroundSource::X11, IdleSource::X11, LockSource::X11}},
      {"Wayland by its session type alone",
       typeOnly,
       {ForegroundSource::X11, IdleSource::None, LockSource::DBus}},
  };
  for (const Case& c : cases) {
    const SourceChoice got = PickSources(c.facts);
    EXPECT_EQ(Name(got.foreground).toStdString(), Name(c.expected.foreground).toStdString())
        << c.name;
    EXPECT_EQ(Name(got.idle).toStdString(), Name(c.expected.idle).toStdString()) << c.name;
    EXPECT_EQ(Name(got.lock).toStdString(), Name(c.expected.lock).toStdString()) << c.name;
    EXPECT_EQ(Name(got.fallback).toStdString(), Name(c.expected.fallback).toStdString()) << c.name;
  }
}

// An override names the source; one that cannot run here gives none rather than another.
TEST(SessionSources, Overrides) {
  struct Case {
    const char* name;
    SessionFacts facts;
    const char* foreground;
    const char* idle;
    ForegroundSource expectedForeground;
    IdleSource expectedIdle;
    ForegroundSource expectedFallback = ForegroundSource::None;
  };
  SessionFacts weston = WithXwayland(Wayland("weston"));
  SessionFacts kwinElsewhere = Wayland("");
  SessionFacts kdeWayland = WithXwayland(Wayland("KDE"));
  kdeWayland.offersExtIdleNotify = true;
  SessionFacts gnomeElsewhere = Wayland("");
  gnomeElsewhere.offersMutterIdle = true;
  const std::vector<Case> cases = {
      {"sway through the generic protocol", Sway17(), "wlr", "", ForegroundSource::Wlr,
       IdleSource::KdeIdle},
      {"sway, nothing", Sway17(), "none", "none", ForegroundSource::None, IdleSource::None},
      {"upper case and spaces", Sway17(), " WLR ", " Kde-Idle", ForegroundSource::Wlr,
       IdleSource::KdeIdle},
      {"X11 asked for on Wayland", weston, "x11", "x11", ForegroundSource::X11, IdleSource::X11},
      {"a protocol the compositor lacks", weston, "wlr", "ext-idle-notify", ForegroundSource::None,
       IdleSource::None},
      {"sway's IPC without its socket", X11Session(), "sway", "", ForegroundSource::None,
       IdleSource::X11},
      {"Hyprland's IPC without its signature", Wayland("Hyprland"), "hyprland", "",
       ForegroundSource::None, IdleSource::None},
      {"KWin named: X11 never in its place", kdeWayland, "kwin", "", ForegroundSource::KWin,
       IdleSource::ExtIdleNotify, ForegroundSource::None},
      {"KWin on a session that is not named KDE", kwinElsewhere, "kwin", "", ForegroundSource::KWin,
       IdleSource::None},
      {"X11 on KDE", kdeWayland, "x11", "", ForegroundSource::X11, IdleSource::ExtIdleNotify},
      {"an unknown name is ignored", X11Session(), "mutter", "gnome-idle", ForegroundSource::X11,
       IdleSource::X11},
      {"GNOME's sources on another Wayland desktop", gnomeElsewhere, "gnome", "gnome",
       ForegroundSource::Gnome, IdleSource::Gnome},
      {"Mutter's idle monitor where it does not answer", weston, "", "gnome", ForegroundSource::X11,
       IdleSource::None},
  };
  for (const Case& c : cases) {
    SessionFacts f = c.facts;
    f.foregroundOverride = QString::fromLatin1(c.foreground).trimmed().toLower();
    f.idleOverride = QString::fromLatin1(c.idle).trimmed().toLower();
    const SourceChoice got = PickSources(f);
    EXPECT_EQ(Name(got.foreground).toStdString(), Name(c.expectedForeground).toStdString())
        << c.name;
    EXPECT_EQ(Name(got.idle).toStdString(), Name(c.expectedIdle).toStdString()) << c.name;
    EXPECT_EQ(Name(got.fallback).toStdString(), Name(c.expectedFallback).toStdString()) << c.name;
  }
}

}  // namespace
