#include "core/Durations.h"
#include "core/FormatSettings.h"
#include "core/ProfileFile.h"
#include "platform/fake/FakeDesktop.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"
#include "tracker/PauseModel.h"
#include "tracker/ReminderModel.h"

#include "../support/FakeClock.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;
using Kind = tracker::ReminderModel::Kind;

constexpr qint64 kHour = 3600;
constexpr qint64 kMinute = 60;

struct Settings {
  bool every = true;
  int everyMinutes = 30;
  bool done = true;
  int doneHours = 6;
  bool again = false;
  int againMinutes = 10;
};

// The seconds of `from`..`to` (one check per second, or every `step` seconds for a late timer)
// at which a reminder fires, with its kind.
std::vector<std::pair<qint64, Kind>> Fired(const Settings& s, qint64 from, qint64 to,
                                           qint64 step = 1) {
  options::OptionSettings options;
  options.SetBool(QStringLiteral("cbRemindEvery.Checked"), s.every);
  options.SetInt(QStringLiteral("edRemindEvery.Value"), s.everyMinutes);
  options.SetBool(QStringLiteral("cbRemindDone.Checked"), s.done);
  options.SetInt(QStringLiteral("edRemindDone.Value"), s.doneHours);
  options.SetBool(QStringLiteral("cbRemindDoneAgain.Checked"), s.again);
  options.SetInt(QStringLiteral("edRemindDoneAgain.Value"), s.againMinutes);
  tracker::ReminderModel model(options);
  std::vector<std::pair<qint64, Kind>> fired;
  for (qint64 t = from; t <= to; t += step) {
    const auto r = model.Check(t, false);
    if (r.kind != Kind::None) fired.emplace_back(t, r.kind);
  }
  return fired;
}

// The marks of the day's total: breaks every so many minutes, the limit and its repeats; the
// limit wins a second it shares with a break.
TEST(Reminders, MarksOfTheDayTotal) {
  struct Case {
    const char* name;
    Settings settings;
    qint64 from, to;
    std::vector<std::pair<qint64, Kind>> expected;
  };
  const std::vector<Case> cases = {
      {"25 minutes stored, break every 30",
       {},
       25 * kMinute,
       65 * kMinute,
       {{30 * kMinute, Kind::Break}, {60 * kMinute, Kind::Break}}},
      {"limit 6 h, repeats every 10",
       {.every = false, .again = true},
       6 * kHour - 5,
       6 * kHour + 25 * kMinute,
       {{6 * kHour, Kind::Limit},
        {6 * kHour + 10 * kMinute, Kind::Limit},
        {6 * kHour + 20 * kMinute, Kind::Limit}}},
      {"limit 6 h without repeats",
       {.every = false},
       6 * kHour - 5,
       7 * kHour,
       {{6 * kHour, Kind::Limit}}},
      {"break every 60 and limit 6 h: only the limit",
       {.everyMinutes = 60},
       5 * kHour + 59 * kMinute,
       6 * kHour + 30 * kMinute,
       {{6 * kHour, Kind::Limit}}},
      {"both off", {.every = false, .done = false}, 0, 7 * kHour, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fired(c.settings, c.from, c.to), c.expected);
  }
}

// A late tick that skips the mark's second shows the reminder at the next second; a jump over
// three marks shows one reminder.
TEST(Reminders, LateTicksAndJumps) {
  EXPECT_EQ(Fired({.done = false}, 29 * kMinute + 57, 31 * kMinute, 2),
            (std::vector<std::pair<qint64, Kind>>{{30 * kMinute + 1, Kind::Break}}));
  options::OptionSettings options;
  tracker::ReminderModel model(options);
  EXPECT_EQ(model.Check(10 * kMinute, false).kind, Kind::None);
  // a suspended laptop: 10 minutes to 1 h 40 min in one step
  EXPECT_EQ(model.Check(100 * kMinute, false).kind, Kind::Break);
  EXPECT_EQ(model.Check(100 * kMinute + 1, false).kind, Kind::None);
}

// While the options have changes not yet applied, no reminder shows; it comes once they are
// applied.
TEST(Reminders, WaitWhileOptionsPending) {
  options::OptionSettings options;
  tracker::ReminderModel model(options);
  model.Check(30 * kMinute - 1, false);
  EXPECT_EQ(model.Check(30 * kMinute, true).kind, Kind::None);
  EXPECT_EQ(model.Check(30 * kMinute + 1, true).kind, Kind::None);
  const auto r = model.Check(30 * kMinute + 2, false);
  EXPECT_EQ(r.kind, Kind::Break);
  EXPECT_EQ(r.message, QStringLiteral("Take a break for 5 minutes"));
}

// Time taken back (the user was away) brings the marks above the new total back.
TEST(Reminders, TakenBackTimeRemindsAgain) {
  options::OptionSettings options;
  tracker::ReminderModel model(options);
  model.Check(30 * kMinute - 1, false);
  EXPECT_EQ(model.Check(30 * kMinute, false).kind, Kind::Break);
  EXPECT_EQ(model.Check(20 * kMinute, false).kind, Kind::None);
  EXPECT_EQ(model.Check(30 * kMinute, false).kind, Kind::Break);
}

struct PauseCase {
  const char* name;
  bool counting;
  tracker::PauseModel::Reason paused;
  bool saver;
  std::optional<qint64> idleMs;
  bool pauseOption;
  bool idleOption;
  tracker::PauseModel::Action action;
  tracker::PauseModel::Reason reason;
};

// When counting pauses by itself and when it resumes.
TEST(Pause, Decisions) {
  using A = tracker::PauseModel::Action;
  using R = tracker::PauseModel::Reason;
  const qint64 tenMinutes = 10 * 60'000;
  const std::vector<PauseCase> cases = {
      {"saver while counting", true, R::None, true, 0, true, true, A::Pause, R::ScreenSaver},
      {"saver while not counting", false, R::None, true, 0, true, true, A::None, R::None},
      {"saver with the option off", true, R::None, true, 0, false, true, A::None, R::None},
      {"saver gone", false, R::ScreenSaver, false, 0, true, true, A::Resume, R::ScreenSaver},
      {"saver still there", false, R::ScreenSaver, true, 0, true, true, A::None, R::None},
      {"a stop by the user", false, R::None, false, 0, true, true, A::None, R::None},
      {"away long enough", true, R::None, false, tenMinutes, true, true, A::Pause, R::Away},
      {"not yet away", true, R::None, false, tenMinutes - 1, true, true, A::None, R::None},
      {"away with the option off", true, R::None, false, tenMinutes, true, false, A::None, R::None},
      {"idle time unknown", true, R::None, false, std::nullopt, true, true, A::None, R::None},
      {"input after being away", false, R::Away, false, 300, true, true, A::Resume, R::Away},
      {"still away", false, R::Away, false, tenMinutes + 5000, true, true, A::None, R::None},
      {"away while not counting", false, R::None, false, tenMinutes, true, true, A::None, R::None},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    options::OptionSettings options;
    options.SetBool(QStringLiteral("cbPauseScreenSaver.Checked"), c.pauseOption);
    options.SetBool(QStringLiteral("cbPauseIdle.Checked"), c.idleOption);
    tracker::PauseModel model(options);
    model.Paused(c.paused);
    const auto d = model.Check(c.counting, c.saver, c.idleMs);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.reason, c.reason);
    if (d.reason == R::Away && d.action == A::Pause) {
      EXPECT_EQ(d.awayMs, *c.idleMs);
    }
  }
}

struct IdleAskCase {
  const char* name;
  bool idleOption;
  tracker::PauseModel::Reason paused;
  bool counting;
  bool secondTick;
  bool answered;                 // the desktop was asked before
  std::optional<qint64> idleMs;  // its answer then
  qint64 sinceMs;                // the time since that answer
  bool ask;
};

// When a tick asks the desktop for the idle time: the limit is 10 minutes, so 9 minutes 59
// seconds after an answer of 0 is the first moment the limit can have been reached.
TEST(Pause, WhenTheIdleTimeIsAsked) {
  using R = tracker::PauseModel::Reason;
  const qint64 limit = 10 * 60'000;
  const std::vector<IdleAskCase> cases = {
      {"no limit", false, R::None, true, true, false, std::nullopt, 0, false},
      {"the first second counted", true, R::None, true, true, false, std::nullopt, 0, true},
      {"half a second counted", true, R::None, true, false, false, std::nullopt, 0, false},
      {"not counting", true, R::None, false, true, false, std::nullopt, 0, false},
      {"stopped by the user", true, R::None, false, true, true, 0, limit, false},
      {"away: every tick", true, R::Away, false, false, true, limit + 5000, 0, true},
      {"away: every tick, whatever the last answer", true, R::Away, false, false, true, 0, 500,
       true},
      {"away without a limit", false, R::Away, false, false, true, limit, 0, false},
      {"paused for the screen saver", true, R::ScreenSaver, false, true, true, 0, limit, false},
      {"the limit out of reach", true, R::None, true, true, true, 0, 1000, false},
      {"a millisecond short", true, R::None, true, true, true, 0, limit - 1001, false},
      {"the limit a second away", true, R::None, true, true, true, 0, limit - 1000, true},
      {"idle long already", true, R::None, true, true, true, limit - 2000, 1000, true},
      {"the desktop cannot tell", true, R::None, true, true, true, std::nullopt, 0, true},
  };
  const std::chrono::steady_clock::time_point asked{std::chrono::hours(5)};
  for (const IdleAskCase& c : cases) {
    SCOPED_TRACE(c.name);
    options::OptionSettings options;
    options.SetBool(QStringLiteral("cbPauseIdle.Checked"), c.idleOption);
    options.SetInt(QStringLiteral("edPauseIdle.Value"), 10);
    tracker::PauseModel model(options);
    model.Paused(c.paused);
    if (c.answered) model.IdleAnswered(c.idleMs, asked);
    EXPECT_EQ(model.AskIdle(c.counting, c.secondTick, asked + std::chrono::milliseconds(c.sinceMs)),
              c.ask);
  }
}

// The answer is kept for the ticks that do not ask; a new start asks at once.
TEST(Pause, IdleAnswerKeptUntilCountingStartsAgain) {
  options::OptionSettings options;
  options.SetBool(QStringLiteral("cbPauseIdle.Checked"), true);
  tracker::PauseModel model(options);
  const std::chrono::steady_clock::time_point asked{std::chrono::hours(5)};
  model.IdleAnswered(1500, asked);
  EXPECT_EQ(model.lastIdle(), 1500);
  EXPECT_FALSE(model.AskIdle(true, true, asked + 1s));
  model.ForgetIdle();
  EXPECT_EQ(model.lastIdle(), std::nullopt);
  EXPECT_TRUE(model.AskIdle(true, true, asked + 1s));
}

// The time away is taken back from the day: the stored total and the application's time both
// drop by exactly the idle stretch.
TEST(Pause, AwayTimeTakenBack) {
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  QTemporaryDir dir;
  testing_support::FakeClock clock;
  platform::FakeDesktop desktop;
  desktop.processes = {{10, QStringLiteral("/usr/bin/vim")}};
  desktop.foreground = {10, QStringLiteral("vim")};
  options::TaskCatalogue catalogue;
  options::OptionSettings options;
  tracker::ActiveTask spy(desktop);
  tracker::CountingModel model(clock, catalogue, spy, options, dir.path());
  const QString store = dir.filePath(QStringLiteral("hg20work.txt"));
  model.SetStorePath(store);
  model.SetUser(QStringLiteral("anna"));
  model.Start();
  for (int i = 0; i < 2 * 15 * 60; ++i) {  // 15 minutes, the last 10 of them away
    clock.Advance(500ms);
    model.Tick();
  }
  EXPECT_NEAR(model.TakeBack(10 * 60 / 86400.0) * 86400, 600, 0.001);
  model.Stop();
  const core::ProfileFile file(store, core::ProfileFile::KeySplit::LastEquals);
  const QString section = store::SectionName(QStringLiteral("anna"), QDate(2001, 3, 7));
  const auto seconds = [&](const char* key) {
    return std::lround(
        *core::ParseDuration(file.ReadString(section, QString::fromLatin1(key), {})) * 86400);
  };
  EXPECT_EQ(seconds("total"), 5 * 60);
  EXPECT_EQ(seconds("/usr/bin/vim") + seconds("unknown_task"), 5 * 60);
  // never more than was counted since the start
  model.Start();
  clock.Advance(3s);
  model.Tick();
  EXPECT_NEAR(model.TakeBack(1.0) * 86400, 3, 0.001);
}

}  // namespace
