#include "core/Durations.h"
#include "core/FormatSettings.h"
#include "core/ProfileFile.h"
#include "platform/fake/FakeDesktop.h"
#include "store/StatisticsStore.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"

#include "../support/FakeClock.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using options::TaskCatalogue;
using store::SectionName;
using tracker::CountingModel;

// One run of the tracker over a data folder: the catalogue as the program loads it, a desktop
// that tells an application but no process (a Wayland app id, an X11 window class).
struct TrackerRun {
  explicit TrackerRun(const QString& folder) : folder_(folder) {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    catalogue.Load(QDir(folder).filePath(QString::fromLatin1(TaskCatalogue::kFileName)));
    desktop.foreground = {0, QStringLiteral("A window")};
    model.SetStorePath(
        QDir(folder).filePath(QString::fromLatin1(store::StatisticsStore::kFileName)));
    model.SetUser(QStringLiteral("anna"));
  }
  void Count(const QString& program, int seconds) {
    desktop.foregroundProgram = program;
    model.Start();
    for (int s = 0; s < 2 * seconds; ++s) {
      clock.Advance(500ms);
      model.Tick();
    }
    last = model.Stop();
  }

  QString folder_;
  testing_support::FakeClock clock;
  platform::FakeDesktop desktop;
  TaskCatalogue catalogue;
  options::OptionSettings options;
  tracker::ActiveTask spy{desktop};
  CountingModel model{clock, catalogue, spy, options, folder_};
  CountingModel::Step last;
};

// A window picks its own app id: whatever it picks stays one task of its own in the store and
// in the catalogue, reads back under the same name after the program starts again, and never
// becomes a section, a comment, the day's total or the time of no known application.
TEST(StoreSafetyTest, NamesChosenByWindowsRoundTrip) {
  const QString longId = QString(2000, u'x') + u'=' + QString(1999, u'y');
  ASSERT_EQ(longId.size(), 4000);
  const QString cases[] = {
      QStringLiteral("[x]"),
      QStringLiteral(";x"),
      QStringLiteral("#x"),
      QStringLiteral("total"),
      QStringLiteral("TOTAL"),
      QStringLiteral("="),
      QStringLiteral("a=b"),
      QStringLiteral(" lead"),
      QStringLiteral("trail "),
      QStringLiteral("unknown_task"),
      QStringLiteral("a\tb\nc"),
      QStringLiteral("%5Bx%5D"),
      QStringLiteral("a;b"),
      QStringLiteral("\u3000x"),
      QStringLiteral("org.gnome.Terminal"),
      longId,
  };
  for (const QString& id : cases) {
    SCOPED_TRACE(id.left(40).toStdString());
    QTemporaryDir dir;
    // Two runs of the program: the second reads the store and the catalogue the first wrote.
    TrackerRun(dir.path()).Count(id, 3);
    TrackerRun(dir.path()).Count(id, 2);

    const core::ProfileFile store = store::StatisticsStore::OpenFile(
        dir.filePath(QString::fromLatin1(store::StatisticsStore::kFileName)));
    const QString section = SectionName(QStringLiteral("anna"), QDate(2001, 3, 7));
    EXPECT_EQ(store.Sections(), QStringList{section});
    int sum = 0, total = -1, unknown = -1, own = -1;
    for (const QString& key : store.Keys(section)) {
      const int seconds = int(std::lround(
          core::ParseDuration(store.ReadString(section, key, {})).value_or(-1) * 86400));
      if (key == QStringLiteral("total")) {
        total = seconds;
        continue;
      }
      sum += seconds;
      if (key == CountingModel::kUnknownTask)
        unknown = seconds;
      else if (TaskCatalogue::ApplicationName(key) == id)
        own = seconds;
    }
    EXPECT_EQ(total, 5);
    EXPECT_EQ(sum, total);
    EXPECT_EQ(unknown, 2);  // the first second of each start, before a task is seen
    EXPECT_EQ(own, 3);

    TaskCatalogue catalogue;
    catalogue.Load(dir.filePath(QString::fromLatin1(TaskCatalogue::kFileName)));
    ASSERT_EQ(catalogue.lines().size(), 1);
    const options::TaskLine entry = options::SplitTaskLine(catalogue.lines().at(0));
    EXPECT_EQ(TaskCatalogue::ApplicationName(entry.application), id);
    EXPECT_EQ(entry.name, QStringLiteral("A window"));
    EXPECT_EQ(entry.group, QStringLiteral("1"));
  }
}

// A data folder that other users may write (a portable copy in a shared folder): a link planted
// there in the store's place is not written through. The save says why, the counted time stays
// in memory, and it reaches the store once the link is gone.
TEST(StoreSafetyTest, PlantedLinkInASharedFolderIsRefused) {
  QTemporaryDir outside, shared;
  const QString victim = outside.filePath(QStringLiteral("victim"));
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("precious\n");
  }
  ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
  const QString store = shared.filePath(QString::fromLatin1(store::StatisticsStore::kFileName));
  ASSERT_TRUE(QFile::link(victim, store));

  TrackerRun run(shared.path());
  run.Count(QStringLiteral("/usr/bin/vim"), 3);
  ASSERT_TRUE(run.last.writeError.has_value());
  EXPECT_TRUE(run.last.writeError->contains(store)) << run.last.writeError->toStdString();
  EXPECT_TRUE(run.last.writeError->contains(QStringLiteral("link")))
      << run.last.writeError->toStdString();
  QFile f(victim);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("precious\n"));
  EXPECT_TRUE(QFileInfo(store).isSymLink());

  ASSERT_TRUE(QFile::remove(store));
  EXPECT_FALSE(run.model.SaveUnsaved().has_value());
  const core::ProfileFile file = store::StatisticsStore::OpenFile(store);
  EXPECT_EQ(file.ReadString(SectionName(QStringLiteral("anna"), QDate(2001, 3, 7)),
                            QStringLiteral("total"), {}),
            QStringLiteral("00:00:03"));
}

// The store and the catalogue hold window titles: made new, only their user may read them. A
// file that exists keeps the permissions it was given.
TEST(StoreSafetyTest, NewFilesAreTheUsersAlone) {
  const mode_t before = umask(022);
  QTemporaryDir dir;
  TrackerRun(dir.path()).Count(QStringLiteral("/usr/bin/vim"), 2);
  const auto mode = [&](const char* name) {
    struct stat st {};
    EXPECT_EQ(stat(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).constData(), &st), 0);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode("hg20work.txt"), 0600u);
  EXPECT_EQ(mode("hg20task.txt"), 0600u);
  for (const char* name : {"hg20work.txt", "hg20task.txt"})
    chmod(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).constData(), 0640);
  TrackerRun(dir.path()).Count(QStringLiteral("/usr/bin/emacs"), 2);
  EXPECT_EQ(mode("hg20work.txt"), 0640u);
  EXPECT_EQ(mode("hg20task.txt"), 0640u);
  umask(before);
}

}  // namespace
