#include "platform/fake/FakeDesktop.h"
#include "tracker/ActiveTask.h"

#include <gtest/gtest.h>

namespace {

const QString kVim = QStringLiteral("/usr/bin/vim");
const QString kGame = QStringLiteral("/opt/games/Game");
const QString kSaver = QStringLiteral("/usr/libexec/xscreensaver/flurry");

// All processes are looked at only when there is something to look for: restricted programs or
// installed screen-saver programs. Otherwise the foreground's own process is read alone, and
// what the walk finds stays the same.
TEST(ActiveTask, WalksOnlyWhenSomethingIsLookedFor) {
  struct Case {
    const char* name;
    QString restricted;
    bool saverPrograms;
    bool walks;
    bool gameEnded;
    bool saverFound;
  };
  const std::vector<Case> cases = {
      {"nothing to look for", QString(), false, false, false, false},
      {"restricted programs", kGame + u';', false, true, true, false},
      {"saver programs installed", QString(), true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeDesktop desktop;
    desktop.processes = {{10, kVim}, {20, kGame}, {30, kSaver}};
    desktop.foreground = {10, QStringLiteral("notes")};
    desktop.saverProgramsInstalled = c.saverPrograms;
    tracker::ActiveTask spy(desktop);
    spy.SetRestrictedList(c.restricted);
    spy.ArmSaverSearch();
    EXPECT_EQ(spy.GetActiveTask(), kVim);
    EXPECT_EQ(desktop.walks > 0, c.walks);
    EXPECT_EQ(desktop.terminated == std::vector<std::int64_t>{20}, c.gameEnded);
    EXPECT_EQ(spy.ScreenSaverRunning(), c.saverFound);
    // the foreground process gone: the path of the last look is given again
    desktop.foreground = {99, QString()};
    EXPECT_EQ(spy.GetActiveTask(), kVim);
  }
}

// A restricted program that a launcher turned into by exec keeps its pid: it is still ended.
TEST(ActiveTask, ProgramStartedThroughExecIsEnded) {
  platform::FakeDesktop desktop;
  desktop.processes = {{10, kVim}, {20, QStringLiteral("/bin/sh")}};
  desktop.foreground = {10, QStringLiteral("notes")};
  tracker::ActiveTask spy(desktop);
  spy.SetRestrictedList(kGame + u';');
  spy.GetActiveTask();
  EXPECT_TRUE(desktop.terminated.empty());
  desktop.processes[1].path = kGame;
  spy.GetActiveTask();
  EXPECT_EQ(desktop.terminated, std::vector<std::int64_t>{20});
}

// A restricted program is the path as the system compares paths: on Linux a path that
// differs in case is another program (on Windows the same one), and one that merely contains
// it is another one everywhere.
TEST(ActiveTask, RestrictedPathsAreComparedExactly) {
  platform::FakeDesktop desktop;
  desktop.processes = {
      {10, kVim},  {20, QStringLiteral("/opt/games/game")}, {21, QStringLiteral("/OPT/GAMES/GAME")},
      {22, kGame}, {23, QStringLiteral("/opt/games/Gam")},  {24, kGame + QStringLiteral(".sh")}};
  desktop.foreground = {10, QStringLiteral("notes")};
  tracker::ActiveTask spy(desktop);
  spy.SetRestrictedList(kGame + u';');
  spy.GetActiveTask();
  const bool caseBlind = platform::ProgramPathKey(QStringLiteral("/OPT")) ==
                         platform::ProgramPathKey(QStringLiteral("/opt"));
  EXPECT_EQ(desktop.terminated,
            (caseBlind ? std::vector<std::int64_t>{20, 21, 22} : std::vector<std::int64_t>{22}));
}

}  // namespace

namespace {

// When the desktop hides the window in front, the application seen before is not given again:
// the time is the unknown task's. Restricted programs are still ended. Without any display
// nothing is visible.
TEST(ActiveTask, HiddenForegroundIsNotTheLastOneSeen) {
  for (const bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "with restricted programs" : "without");
    platform::FakeDesktop desktop;
    desktop.processes = {{10, kVim}, {20, kGame}};
    desktop.foreground = {10, QStringLiteral("notes")};
    tracker::ActiveTask spy(desktop);
    if (restricted) spy.SetRestrictedList(kGame + u';');
    EXPECT_EQ(spy.GetActiveTask(), kVim);
    EXPECT_TRUE(spy.ForegroundVisible());
    desktop.foregroundVisible = false;
    desktop.foreground = {};
    EXPECT_EQ(spy.GetActiveTask(), QString());
    EXPECT_FALSE(spy.ForegroundVisible());
    EXPECT_EQ(desktop.terminated == std::vector<std::int64_t>{20}, restricted);
    desktop.foregroundVisible = true;
    desktop.foreground = {10, QStringLiteral("notes")};
    EXPECT_EQ(spy.GetActiveTask(), kVim);
    EXPECT_TRUE(spy.ForegroundVisible());
  }
  platform::FakeDesktop noDisplay;
  noDisplay.canSpy = false;
  tracker::ActiveTask spy(noDisplay);
  EXPECT_FALSE(spy.ForegroundVisible());
  EXPECT_EQ(spy.GetActiveTask(), QString());
}

// A desktop that tells the program in front but no process (a Wayland app id): that program is
// the task, with or without a walk over the processes, and the title comes along.
TEST(ActiveTask, ProgramWithoutProcess) {
  for (const bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "with restricted programs" : "without");
    platform::FakeDesktop desktop;
    desktop.processes = {{10, kVim}, {20, kGame}};
    desktop.foreground = {0, QStringLiteral("notes")};
    desktop.foregroundProgram = kVim;
    tracker::ActiveTask spy(desktop);
    if (restricted) spy.SetRestrictedList(kGame + u';');
    EXPECT_EQ(spy.GetActiveTask(), kVim);
    EXPECT_EQ(spy.ForegroundTitle(), QStringLiteral("notes"));
    desktop.foregroundProgram = QStringLiteral("org.example.Unknown");
    EXPECT_EQ(spy.GetActiveTask(), QStringLiteral("org.example.Unknown"));
    // hidden: not the program told before
    desktop.foregroundVisible = false;
    EXPECT_EQ(spy.GetActiveTask(), QString());
  }
}

// Nothing in front (an empty workspace, the last window closed) is told as no process and no
// program: the time is nobody's, not the application that was in front before.
TEST(ActiveTask, NothingInFrontIsNoApplication) {
  for (const bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "with restricted programs" : "without");
    platform::FakeDesktop desktop;
    desktop.processes = {{10, kVim}, {20, kGame}};
    desktop.foreground = {0, QString()};
    desktop.foregroundProgram = kVim;
    tracker::ActiveTask spy(desktop);
    if (restricted) spy.SetRestrictedList(kGame + u';');
    EXPECT_EQ(spy.GetActiveTask(), kVim);
    desktop.foregroundProgram.clear();
    EXPECT_EQ(spy.GetActiveTask(), QString());
    EXPECT_TRUE(spy.ForegroundVisible());
    desktop.foreground = {10, QStringLiteral("notes")};
    EXPECT_EQ(spy.GetActiveTask(), kVim);
    desktop.foreground = {0, QString()};
    EXPECT_EQ(spy.GetActiveTask(), QString());
  }
}

}  // namespace
