#include "core/Durations.h"
#include "core/FormatSettings.h"
#include "core/ProfileFile.h"
#include "platform/fake/FakeDesktop.h"
#include "store/StatisticsStore.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"

#include "../support/FakeClock.h"
#include "TrackerRun.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testing_support::TrackerRun;

using namespace std::chrono_literals;
using options::TaskCatalogue;
using store::SectionName;
using tracker::CountingModel;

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

}  // namespace
