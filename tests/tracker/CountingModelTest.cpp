#include "core/Durations.h"
#include "core/Error.h"
#include "core/FormatSettings.h"
#include "core/ProfileFile.h"
#include "platform/fake/FakeDesktop.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"

#include "../support/FakeClock.h"
#include "TestText.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;
using store::SectionName;
using tracker::CountingModel;

const QString kVim = QStringLiteral("/usr/bin/vim");
const QString kFirefox = QStringLiteral("/usr/lib/firefox/firefox");

class CountingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    desktop_.processes = {{10, kVim}, {20, kFirefox}, {1, QStringLiteral("/usr/bin/horalog")}};
    Front(10, QStringLiteral("notes.txt - vim"));
    model_.SetStorePath(StorePath());
    model_.SetUser(QStringLiteral("anna"));
  }
  QString StorePath() const { return dir_.filePath(QStringLiteral("hg20work.txt")); }
  void Front(std::int64_t pid, const QString& title) { desktop_.foreground = {pid, title}; }

  // Steps the timer through `seconds` seconds of clock time; `check` runs after each second.
  void tick(int seconds, const std::function<void(int)>& check = {}) {
    for (int s = 1; s <= seconds; ++s) {
      SCOPED_TRACE(testing::Message()
                   << "second " << s << " at " << clock_.Now().toString(Qt::ISODate).toStdString());
      for (int half = 0; half < 2; ++half) {
        clock_.Advance(500ms);
        last_ = model_.Tick();
      }
      if (check) check(s);
    }
  }
  // The day's section as stored: key -> seconds.
  std::map<QString, int> Stored(const QDate& date) const {
    std::map<QString, int> keys;
    const core::ProfileFile file(StorePath(), core::ProfileFile::KeySplit::LastEquals);
    const QString section = SectionName(QStringLiteral("anna"), date);
    for (const QString& key : file.Keys(section))
      keys[key] = int(std::lround(*core::ParseDuration(file.ReadString(section, key, {})) * 86400));
    return keys;
  }
  bool StoreExists() const { return QFile::exists(StorePath()); }

  QTemporaryDir dir_;
  testing_support::FakeClock clock_{QDateTime(QDate(2001, 3, 7), QTime(9, 0))};
  platform::FakeDesktop desktop_;
  options::TaskCatalogue catalogue_;
  options::OptionSettings options_;
  tracker::ActiveTask spy_{desktop_};
  CountingModel model_{clock_, catalogue_, spy_, options_, dir_.path()};
  CountingModel::Step last_;
};

// 30 seconds with one application: "total" holds the previous total plus 30 seconds, the
// application its time, and "unknown_task" the first second before a task was seen.
TEST_F(CountingTest, ThirtySecondsWithOneApplication) {
  {
    QFile f(StorePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[anna\t2001_3_7]\r\ntotal=01:00:00\r\n");
  }
  model_.Start();
  tick(30);
  model_.Stop();
  const auto keys = Stored(QDate(2001, 3, 7));
  EXPECT_EQ(keys.at(QStringLiteral("total")), 3630);
  EXPECT_EQ(keys.at(QStringLiteral("unknown_task")), 1);
  EXPECT_EQ(keys.at(kVim), 29);
  EXPECT_EQ(model_.totalText(), QStringLiteral("01:00:30"));
  // the new application entered the catalogue with its window title, group Work
  ASSERT_EQ(catalogue_.lines().size(), 1);
  EXPECT_EQ(catalogue_.lines().at(0), kVim + QStringLiteral("\tnotes.txt - vim\t1"));
  QFile cat(dir_.filePath(QStringLiteral("hg20task.txt")));
  ASSERT_TRUE(cat.open(QIODevice::ReadOnly));
  EXPECT_EQ(cat.readAll(), (kVim + QStringLiteral("\tnotes.txt - vim\t1\r\n")).toUtf8());
}

// Each stretch goes to the application that was in front; order of keys is that of first use.
TEST_F(CountingTest, SwitchingApplications) {
  model_.Start();
  tick(5);
  Front(20, QString());
  tick(7);
  Front(10, QStringLiteral("vim"));
  tick(3);
  model_.Stop();
  const auto keys = Stored(QDate(2001, 3, 7));
  EXPECT_EQ(keys.at(QStringLiteral("total")), 15);
  EXPECT_EQ(keys.at(kVim), 4 + 3);
  EXPECT_EQ(keys.at(kFirefox), 7);
  // no title: the file name in group .Hidden
  EXPECT_EQ(catalogue_.lines().lines(), QStringList({kVim + QStringLiteral("\tnotes.txt - vim\t1"),
                                                     kFirefox + QStringLiteral("\tfirefox\t0")}));
}

// A desktop that tells when a window came to the front has the switch counted from that
// moment, not from the step that noticed it up to a second later; a moment outside the running
// segment is taken as its nearest end.
TEST_F(CountingTest, SwitchCountedFromTheMomentTold) {
  struct Case {
    const char* name;
    std::optional<std::chrono::milliseconds> told;  // after Start; the switch is at 4.1 s
    int vim;
    int firefox;
  };
  const Case cases[] = {
      {"told as it happened", 4100ms, 3, 4},  // 3.1 s and 4.9 s
      {"not told", std::nullopt, 4, 4},
      {"told before vim's segment began", -10s, 0, 8},
      {"told in the future", 7s, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(StorePath());
    Front(10, QStringLiteral("vim"));
    const auto start = clock_.Monotonic();
    model_.Start();
    tick(4);
    clock_.Advance(100ms);
    Front(20, QStringLiteral("firefox"));
    if (c.told) desktop_.foreground.since = start + *c.told;
    clock_.Advance(400ms);
    model_.Tick();
    clock_.Advance(500ms);
    model_.Tick();  // 5 s: the step that notices firefox
    tick(4);
    model_.Stop();
    const auto keys = Stored(clock_.Now().date());
    EXPECT_EQ(keys.at(QStringLiteral("total")), 9);
    EXPECT_EQ(keys.at(QStringLiteral("unknown_task")), 1);
    EXPECT_EQ(keys.at(kVim), c.vim);
    EXPECT_EQ(keys.at(kFirefox), c.firefox);
  }
}

// The desktop's source goes away (the compositor ends) while vim is in front, and the save
// that ends the session comes before any other step: vim keeps its time up to the moment the
// source went, and the rest of the day's time is in the day list too, under unknown_task.
TEST_F(CountingTest, SourceGoneBeforeTheLastSave) {
  model_.Start();
  tick(4);
  clock_.Advance(100ms);
  desktop_.foregroundVisible = false;
  desktop_.foreground = {0, QString(), clock_.Monotonic()};
  clock_.Advance(3s);
  model_.Stop();
  const auto keys = Stored(QDate(2001, 3, 7));
  EXPECT_EQ(keys.at(QStringLiteral("total")), 7);
  EXPECT_EQ(keys.at(kVim), 3);
  EXPECT_EQ(keys.at(QStringLiteral("unknown_task")), 1 + 3);
}

// Late ticks split the time into segments with fractions of a second. The store keeps whole
// seconds, but the fractions are carried per application, so that the applications of a day
// add up to its total within one second each.
TEST_F(CountingTest, FractionsOfSecondsAreNotLostAtSwitches) {
  model_.Start();
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE(testing::Message() << "switch " << i);
    Front(i % 2 ? 20 : 10, QStringLiteral("window"));
    // a busy machine: the timer fires every 730 ms instead of every 500 ms
    for (int half = 0; half < 2; ++half) {
      clock_.Advance(730ms);
      model_.Tick();
    }
  }
  model_.Stop();
  const auto keys = Stored(QDate(2001, 3, 7));
  int apps = 0;
  for (const auto& [key, seconds] : keys)
    if (key != QStringLiteral("total")) apps += seconds;
  // 240 ticks of 730 ms
  EXPECT_EQ(keys.at(QStringLiteral("total")), 175);
  EXPECT_GE(apps, 175 - int(keys.size() - 1));
  EXPECT_LE(apps, 175);
}

// The same over several starts and stops at odd moments: the day's total is the time counted,
// and the applications add up to it.
TEST_F(CountingTest, FractionsKeptAcrossStarts) {
  std::chrono::milliseconds counted{0};
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    clock_.Advance(std::chrono::milliseconds(137 * run));  // starts between two ticks
    model_.Start();
    for (int i = 0; i < 9; ++i) {
      Front(i % 3 ? 20 : 10, QStringLiteral("window"));
      for (int half = 0; half < 2; ++half) {
        clock_.Advance(610ms);
        counted += 610ms;
        model_.Tick();
      }
    }
    clock_.Advance(290ms);
    counted += 290ms;
    model_.Stop();
  }
  const auto keys = Stored(QDate(2001, 3, 7));
  int apps = 0;
  for (const auto& [key, seconds] : keys)
    if (key != QStringLiteral("total")) apps += seconds;
  const int total = keys.at(QStringLiteral("total"));
  EXPECT_EQ(total, int(counted.count() / 1000));
  EXPECT_GE(apps, total - int(keys.size() - 1));
  EXPECT_LE(apps, total);
}

// An application whose path holds "=" keeps adding to its own entry.
TEST_F(CountingTest, PathWithEqualsSignKeepsItsTime) {
  const QString odd = QStringLiteral("/opt/ed=it/ed=it");
  desktop_.processes.push_back({30, odd});
  Front(30, QStringLiteral("ed=it"));
  for (int run = 0; run < 3; ++run) {
    model_.Start();
    tick(3);
    model_.Stop();
  }
  const auto keys = Stored(QDate(2001, 3, 7));
  // each start gives its first second to "unknown_task"
  EXPECT_EQ(keys.at(odd), 3 * 2);
  EXPECT_EQ(keys.at(QStringLiteral("total")), 3 * 3);
}

// Without spy mode, or with nothing in front, all time goes to "unknown_task".
TEST_F(CountingTest, UnknownForeground) {
  Front(0, QString());
  model_.Start();
  tick(4);
  desktop_.canSpy = false;
  tracker::ActiveTask blind(desktop_);
  CountingModel model(clock_, catalogue_, blind, options_, dir_.path());
  model.SetStorePath(StorePath());
  model.SetUser(QStringLiteral("anna"));
  model_.Stop();
  model.Start();
  for (int i = 0; i < 6; ++i) {
    clock_.Advance(500ms);
    model.Tick();
  }
  model.Stop();
  const auto keys = Stored(QDate(2001, 3, 7));
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys.at(QStringLiteral("unknown_task")), 7);
  EXPECT_TRUE(catalogue_.lines().isEmpty());
}

// With a save interval of one minute the day is written each minute, also when counting
// started long after the program did (it then saves at its first second).
TEST_F(CountingTest, PeriodicSave) {
  options_.SetInt(QStringLiteral("edSaveTime.Value"), 1);
  struct C {
    const char* what;
    int idleBefore;
    std::vector<int> savedAt;
  } cases[] = {
      {"counting from the start", 0, {60, 120, 180}},
      {"counting three minutes after the start", 180, {1, 61, 121, 181}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(StorePath());
    model_.TickSeconds = 0;
    tick(c.idleBefore);
    EXPECT_FALSE(StoreExists());
    model_.Start();
    std::vector<int> savedAt;
    tick(200, [&](int s) {
      if (last_.saved) savedAt.push_back(s);
    });
    EXPECT_EQ(savedAt, c.savedAt);
    model_.Stop();
  }
}

// The first second after midnight writes the old day, seconds after midnight included; the
// new day starts near zero in a section of its own.
TEST_F(CountingTest, AcrossMidnight) {
  clock_.SetWallClock(QDateTime(QDate(2001, 3, 7), QTime(23, 59, 50)));
  model_.Start();
  tick(9);
  EXPECT_FALSE(StoreExists());
  tick(1);  // 00:00:00
  EXPECT_TRUE(last_.saved);
  EXPECT_EQ(Stored(QDate(2001, 3, 7)).at(QStringLiteral("total")), 10);
  EXPECT_EQ(model_.dayDate(), QDate(2001, 3, 8));
  EXPECT_EQ(last_.totalText, QStringLiteral("00:00:00"));
  tick(5);
  EXPECT_EQ(model_.totalText(), QStringLiteral("00:00:05"));
  model_.Stop();
  const auto newDay = Stored(QDate(2001, 3, 8));
  EXPECT_EQ(newDay.at(QStringLiteral("total")), 5);
  EXPECT_EQ(newDay.at(QStringLiteral("unknown_task")), 1);
  EXPECT_EQ(newDay.at(kVim), 4);
}

// A daylight-saving change moves the wall clock by an hour; a suspended laptop moves it by a
// night while the monotonic clock stands still. Neither is counted as work.
TEST_F(CountingTest, ClockJumpsAreNotWork) {
  model_.Start();
  tick(10);
  clock_.SetWallClock(clock_.Now().addSecs(3600));  // spring forward
  tick(10);
  clock_.SetWallClock(clock_.Now().addSecs(-7200));  // and back, twice as far
  tick(10);
  clock_.SetWallClock(clock_.Now().addSecs(8 * 3600));  // a night in standby, same day
  tick(10);
  model_.Stop();
  const auto keys = Stored(QDate(2001, 3, 7));
  EXPECT_EQ(keys.at(QStringLiteral("total")), 40);
  EXPECT_EQ(keys.at(kVim), 39);
}

// Closing (a forced save) while counting writes the day; while stopped it writes nothing.
TEST_F(CountingTest, ClosingSavesOnlyWhileCounting) {
  tick(3);
  model_.TrackAndSave(true);
  EXPECT_FALSE(StoreExists());
  model_.Start();
  tick(3);
  model_.TrackAndSave(true);
  EXPECT_EQ(Stored(QDate(2001, 3, 7)).at(QStringLiteral("total")), 3);
}

// A day that cannot be loaded is not loaded, counting does not start, and nothing is written.
TEST_F(CountingTest, FailedLoadWritesNothing) {
  {
    QFile f(StorePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[anna\t2001_3_7]\r\ntotal=half past nine\r\n");
  }
  EXPECT_THROW(model_.Start(), core::Error);
  EXPECT_FALSE(model_.Counting);
  EXPECT_FALSE(model_.dayLoaded());
  EXPECT_FALSE(model_.WriteDay(QStringLiteral("00:00:01")).has_value());
  QFile f(StorePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("[anna\t2001_3_7]\r\ntotal=half past nine\r\n"));
}

// A failed save is reported once per run of failures; the day stays in memory and the next
// save point writes it, with everything counted meanwhile.
TEST_F(CountingTest, FailedSavesReportedOnceAndRetried) {
  const QString folder = dir_.filePath(QStringLiteral("not-yet"));
  model_.SetStorePath(folder + QStringLiteral("/hg20work.txt"));
  model_.Start();
  tick(5);
  const auto first = model_.TrackAndSave(true);
  ASSERT_TRUE(first.writeError.has_value());
  EXPECT_TRUE(first.writeError->contains(QStringLiteral("not-yet")));
  EXPECT_FALSE(first.saved);
  tick(5);
  EXPECT_FALSE(model_.TrackAndSave(true).writeError.has_value());
  EXPECT_TRUE(model_.writeFailing());
  ASSERT_TRUE(QDir().mkpath(folder));
  tick(5);
  EXPECT_TRUE(model_.TrackAndSave(true).saved);
  QFile f(folder + QStringLiteral("/hg20work.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("total=00:00:15"));
}

// A day loaded while the store's folder was not there (a drive not mounted yet) takes in
// what the store holds of it once the folder is back, instead of writing a smaller day over
// it; with still no file there, the day is written as counted.
TEST_F(CountingTest, StoreThatComesBackKeepsItsDay) {
  const QString folder = dir_.filePath(QStringLiteral("mounted-later"));
  model_.SetStorePath(folder + QStringLiteral("/hg20work.txt"));
  model_.Start();
  tick(5);
  EXPECT_TRUE(model_.TrackAndSave(true).writeError.has_value());
  ASSERT_TRUE(QDir().mkpath(folder));
  {
    QFile f(folder + QStringLiteral("/hg20work.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[anna\t2001_3_7]\r\ntotal=02:00:00\r\n/usr/bin/vim=01:00:00\r\n"
        "/usr/lib/firefox/firefox=01:00:00\r\n");
  }
  tick(5);
  const CountingModel::Step saved = model_.TrackAndSave(true);
  EXPECT_TRUE(saved.saved);
  EXPECT_EQ(saved.totalText, QStringLiteral("02:00:10"));
  const core::ProfileFile file(folder + QStringLiteral("/hg20work.txt"),
                               core::ProfileFile::KeySplit::LastEquals);
  const QString section = SectionName(QStringLiteral("anna"), QDate(2001, 3, 7));
  EXPECT_EQ(file.ReadString(section, QStringLiteral("total"), {}), QStringLiteral("02:00:10"));
  EXPECT_EQ(file.ReadString(section, kVim, {}), QStringLiteral("01:00:09"));
  EXPECT_EQ(file.ReadString(section, kFirefox, {}), QStringLiteral("01:00:00"));
  // Taken in once: the next saves add only what was counted since.
  tick(5);
  model_.Stop();
  const core::ProfileFile after(folder + QStringLiteral("/hg20work.txt"),
                                core::ProfileFile::KeySplit::LastEquals);
  EXPECT_EQ(after.ReadString(section, QStringLiteral("total"), {}), QStringLiteral("02:00:15"));
}

// The day in memory is the truth until it has been written: a failed save keeps it through
// a new start, a pause and another user's day, and the next successful save writes every
// second of it.
TEST_F(CountingTest, UnsavedDayOutlivesStartsAndStops) {
  const QString folder = dir_.filePath(QStringLiteral("data"));
  const QString away = dir_.filePath(QStringLiteral("data-unreachable"));
  ASSERT_TRUE(QDir().mkpath(folder));
  model_.SetStorePath(folder + QStringLiteral("/hg20work.txt"));
  model_.Start();
  tick(5);
  EXPECT_TRUE(model_.Stop().saved);
  model_.Start();
  tick(3);
  ASSERT_TRUE(QDir().rename(folder, away));  // the folder is gone: every write fails
  EXPECT_TRUE(model_.Stop().writeError.has_value());
  EXPECT_TRUE(model_.HasUnsaved());
  model_.Start();  // a resume after a pause takes the same way
  EXPECT_EQ(model_.totalText(), QStringLiteral("00:00:08"));
  tick(4);
  model_.Stop();
  model_.SetUser(QStringLiteral("bob"));
  model_.LoadDay();
  EXPECT_EQ(model_.totalText(), QStringLiteral("00:00:00"));
  model_.SetUser(QStringLiteral("anna"));
  model_.LoadDay();
  EXPECT_EQ(model_.totalText(), QStringLiteral("00:00:12"));
  EXPECT_TRUE(model_.SaveUnsaved().has_value());
  ASSERT_TRUE(QDir().rename(away, folder));
  EXPECT_FALSE(model_.SaveUnsaved().has_value());
  EXPECT_FALSE(model_.HasUnsaved());
  const core::ProfileFile file(folder + QStringLiteral("/hg20work.txt"),
                               core::ProfileFile::KeySplit::LastEquals);
  const QString section = SectionName(QStringLiteral("anna"), QDate(2001, 3, 7));
  EXPECT_EQ(file.ReadString(section, QStringLiteral("total"), {}), QStringLiteral("00:00:12"));
  EXPECT_EQ(file.ReadString(section, kVim, {}), QStringLiteral("00:00:09"));
}

// The day before midnight that could not be written is written at a later save point of the
// new day.
TEST_F(CountingTest, UnsavedDayBeforeMidnightWrittenLater) {
  const QString folder = dir_.filePath(QStringLiteral("data"));
  const QString away = dir_.filePath(QStringLiteral("data-unreachable"));
  ASSERT_TRUE(QDir().mkpath(folder));
  model_.SetStorePath(folder + QStringLiteral("/hg20work.txt"));
  clock_.SetWallClock(QDateTime(QDate(2001, 3, 7), QTime(23, 59, 50)));
  model_.Start();
  tick(5);
  ASSERT_TRUE(QDir().rename(folder, away));
  tick(10);
  EXPECT_EQ(model_.dayDate(), QDate(2001, 3, 8));
  ASSERT_TRUE(QDir().rename(away, folder));
  tick(2);
  EXPECT_TRUE(model_.Stop().saved);
  const core::ProfileFile file(folder + QStringLiteral("/hg20work.txt"),
                               core::ProfileFile::KeySplit::LastEquals);
  EXPECT_EQ(file.ReadString(SectionName(QStringLiteral("anna"), QDate(2001, 3, 7)),
                            QStringLiteral("total"), {}),
            QStringLiteral("00:00:10"));
  EXPECT_EQ(file.ReadString(SectionName(QStringLiteral("anna"), QDate(2001, 3, 8)),
                            QStringLiteral("total"), {}),
            QStringLiteral("00:00:07"));
}

// Away since 23:59:33, noticed at 00:00:33: the whole minute is taken back, 33 seconds from
// the new day and 27 from the day before, which is written again.
TEST_F(CountingTest, AwayStretchAcrossMidnightTakenFromBothDays) {
  clock_.SetWallClock(QDateTime(QDate(2001, 3, 7), QTime(23, 59, 0)));
  model_.Start();
  tick(93);  // 00:00:33
  ASSERT_EQ(model_.dayDate(), QDate(2001, 3, 8));
  EXPECT_NEAR(model_.TakeBack(60.0 / 86400) * 86400, 60, 1e-6);
  EXPECT_EQ(model_.totalText(), QStringLiteral("00:00:00"));
  model_.Stop();
  const auto before = Stored(QDate(2001, 3, 7));
  EXPECT_EQ(before.at(QStringLiteral("total")), 33);
  EXPECT_EQ(before.at(kVim), 59 - 27);
  EXPECT_EQ(Stored(QDate(2001, 3, 8)).at(QStringLiteral("total")), 0);
  // never more than was counted since the start
  clock_.SetWallClock(QDateTime(QDate(2001, 3, 8), QTime(23, 59, 50)));
  model_.Start();
  tick(15);
  EXPECT_NEAR(model_.TakeBack(60.0 / 86400) * 86400, 15, 1e-6);
  model_.Stop();
  EXPECT_EQ(Stored(QDate(2001, 3, 8)).at(QStringLiteral("total")), 0);
}

// At midnight a stopped tracker shows the new day, as it would had it counted through.
TEST_F(CountingTest, StoppedTrackerTurnsToTheNewDay) {
  {
    QFile f(StorePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[anna\t2001_3_8]\r\ntotal=01:00:00\r\n");
  }
  clock_.SetWallClock(QDateTime(QDate(2001, 3, 7), QTime(23, 59, 50)));
  model_.Start();
  tick(5);
  model_.Stop();
  EXPECT_EQ(model_.totalText(), QStringLiteral("00:00:05"));
  tick(4);
  EXPECT_FALSE(last_.dayTurned);
  tick(1);
  EXPECT_TRUE(last_.dayTurned);
  EXPECT_EQ(last_.totalText, QStringLiteral("01:00:00"));
  EXPECT_EQ(model_.dayDate(), QDate(2001, 3, 8));
  EXPECT_EQ(Stored(QDate(2001, 3, 7)).at(QStringLiteral("total")), 5);
}

// A path with a TAB or a line break would split its catalogue line and its store line. Both
// files know it by one key, with blanks in their place, and keep its time across sessions.
TEST_F(CountingTest, PathsWithBreaksKeepOneKey) {
  struct Case {
    QString path, key;
  } cases[] = {
      {QStringLiteral("/opt/odd\nname"), QStringLiteral("/opt/odd name")},
      {QStringLiteral("/opt/odd\r\nname"), QStringLiteral("/opt/odd  name")},
      {QStringLiteral("/opt/tab\tname"), QStringLiteral("/opt/tab name")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QFile::remove(StorePath());
    QFile::remove(model_.cataloguePath());
    catalogue_.lines().Assign({});
    desktop_.processes.push_back({30, c.path});
    Front(30, QStringLiteral("odd"));
    for (int session = 1; session <= 2; ++session) {
      catalogue_.Load(model_.cataloguePath());
      model_.Start();
      tick(5);
      model_.Stop();
      EXPECT_EQ(Stored(QDate(2001, 3, 7)).at(c.key), session == 1 ? 4 : 8);
      ASSERT_EQ(catalogue_.lines().size(), 1);
      EXPECT_EQ(catalogue_.lines().at(0), c.key + QStringLiteral("\todd\t1"));
      QFile cat(model_.cataloguePath());
      ASSERT_TRUE(cat.open(QIODevice::ReadOnly));
      EXPECT_EQ(cat.readAll(), (c.key + QStringLiteral("\todd\t1\r\n")).toUtf8());
    }
    desktop_.processes.pop_back();
  }
}

// Lines of the day that the save does not change stay byte for byte, also a name that is no
// valid UTF-8 (a store brought over from an older installation).
TEST_F(CountingTest, UntouchedLinesKeepTheirBytes) {
  const QByteArray old = "[anna\t2001_3_7]\r\ntotal=00:00:01\r\ncaf\xE9=00:00:05\r\n";
  {
    QFile f(StorePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  model_.Start();
  tick(3);
  model_.Stop();
  QFile f(StorePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray now = f.readAll();
  EXPECT_TRUE(now.contains("\r\ncaf\xE9=00:00:05\r\n")) << now.toStdString();
  EXPECT_FALSE(now.contains("\xEF\xBF\xBD"));
  EXPECT_TRUE(now.contains("total=00:00:04"));
}

// The walk ends restricted programs by their whole path only, as the system compares paths
// (in its case on Linux), never the tracker itself, and notices screen savers while the search
// is armed.
TEST(ActiveTaskTest, WalkRules) {
  platform::FakeDesktop desktop;
  desktop.ownPid = 1;
  desktop.processes = {{1, QStringLiteral("/usr/bin/horalog")},
                       {2, QStringLiteral("/usr/games/bash-game")},
                       {3, QStringLiteral("/usr/bin/bash")},
                       {4, QStringLiteral("/USR/GAMES/BASH-GAME")},
                       {5, QStringLiteral("/usr/libexec/xscreensaver/glmatrix")}};
  desktop.foreground = {3, QStringLiteral("shell")};
  tracker::ActiveTask spy(desktop);
  spy.SetRestrictedList(QStringLiteral("/usr/bin/horalog;/usr/games/bash-game;"));
  EXPECT_EQ(spy.GetActiveTask(), QStringLiteral("/usr/bin/bash"));
  // the same letters in another case are another program on Linux, the same one on Windows
  const bool caseBlind = platform::ProgramPathKey(QStringLiteral("/USR")) ==
                         platform::ProgramPathKey(QStringLiteral("/usr"));
  EXPECT_EQ(desktop.terminated,
            (caseBlind ? std::vector<std::int64_t>{2, 4} : std::vector<std::int64_t>{2}));
  EXPECT_FALSE(spy.ScreenSaverRunning());  // search not armed yet
  spy.ArmSaverSearch();
  spy.GetActiveTask();
  EXPECT_TRUE(spy.ScreenSaverRunning());
  desktop.processes.pop_back();
  spy.GetActiveTask();
  EXPECT_FALSE(spy.ScreenSaverRunning());
  desktop.screenSaver = true;
  spy.GetActiveTask();
  EXPECT_TRUE(spy.ScreenSaverRunning());
  // a foreground process the walk does not meet gives the path of the walk before
  desktop.foreground = {99, QString()};
  EXPECT_EQ(spy.GetActiveTask(), QStringLiteral("/usr/bin/bash"));
  // a walk that failed gives no task
  desktop.processes.clear();
  EXPECT_EQ(spy.GetActiveTask(), QString());
}

}  // namespace
