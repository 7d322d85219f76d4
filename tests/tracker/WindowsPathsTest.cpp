// Windows paths as Windows compares them: a drive letter, backslashes or slashes, any case.
// One program whatever case the system reports it in, in the restricted list, the catalogue
// and the store.
#include "core/Durations.h"
#include "options/TaskCatalogue.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"
#include "store/StatisticsStore.h"
#include "tracker/ActiveTask.h"

#include "TrackerRun.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <cmath>

namespace {

TEST(WindowsPathsTest, OneProgramInAnyCaseAndEitherSeparator) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool same;
  };
  const Case cases[] = {
      {u"C:\\Windows\\notepad.exe", u"c:\\windows\\NOTEPAD.EXE", true},
      {u"C:\\Windows\\notepad.exe", u"C:/Windows/notepad.exe", true},
      {u"C:\\Users\\J\u00fcrgen\\\u00c4rger.exe", u"c:\\users\\J\u00dcRGEN\\\u00e4rger.EXE", true},
      {u"\\\\server\\share\\a.exe", u"\\\\SERVER\\Share\\A.EXE", true},
      {u"C:\\Windows\\notepad.exe", u"D:\\Windows\\notepad.exe", false},
      {u"C:\\Windows\\notepad.exe", u"C:\\Windows\\notepad.exe.bak", false},
      {u"C:\\Windows\\notepad.exe", u"C:\\Windows\\notepad2.exe", false},
      {u"C:\\Windows\\notepad.exe", u"C:\\Windows\\System32\\notepad.exe", false},
  };
  for (const Case& c : cases) {
    const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
    SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
    EXPECT_EQ(platform::ProgramPathKey(a) == platform::ProgramPathKey(b), c.same);
    EXPECT_TRUE(options::TaskCatalogue::IsPath(a));
    EXPECT_EQ(options::TaskCatalogue::TaskKey(a), a);  // a path is kept as it is
  }
}

// A restricted program is ended whatever case the walk reports it in; a longer path is not it.
TEST(WindowsPathsTest, RestrictedInAnyCase) {
  platform::FakeDesktop desktop;
  desktop.processes = {{11, QStringLiteral("c:\\windows\\NOTEPAD.EXE")},
                       {12, QStringLiteral("C:\\Windows\\notepad.exe.bak")},
                       {13, QStringLiteral("C:\\Windows\\System32\\notepad.exe")}};
  tracker::ActiveTask spy(desktop);
  spy.SetRestrictedList(QStringLiteral("C:\\Windows\\notepad.exe;"));
  spy.GetActiveTask();
  EXPECT_EQ(desktop.terminated, std::vector<std::int64_t>{11});
}

// The catalogue and the store keep one application whatever case it comes in: its seconds add
// up under the path first seen (the first second of each start is the unknown task's), and the
// catalogue has one line for it.
TEST(WindowsPathsTest, OneApplicationInTheCatalogueAndTheStore) {
  QTemporaryDir dir;
  {
    testing_support::TrackerRun run(dir.path());
    run.Count(QStringLiteral("C:\\Windows\\notepad.exe"), 3);
    run.Count(QStringLiteral("c:\\windows\\NOTEPAD.EXE"), 2);
  }
  options::TaskCatalogue catalogue;
  catalogue.Load(dir.filePath(QString::fromLatin1(options::TaskCatalogue::kFileName)));
  ASSERT_EQ(catalogue.lines().size(), 1);
  EXPECT_TRUE(catalogue.lines().at(0).startsWith(QStringLiteral("C:\\Windows\\notepad.exe\t")));
  EXPECT_TRUE(catalogue.Contains(QStringLiteral("c:\\WINDOWS\\notepad.EXE")));

  const core::ProfileFile store = store::StatisticsStore::OpenFile(
      dir.filePath(QString::fromLatin1(store::StatisticsStore::kFileName)));
  ASSERT_EQ(store.Sections().size(), 1);
  const QString section = store.Sections().at(0);
  QStringList programs;
  int seconds = 0;
  for (const QString& key : store.Keys(section)) {
    if (!key.contains(QStringLiteral("notepad"), Qt::CaseInsensitive)) continue;
    programs << key;
    seconds = int(
        std::lround(core::ParseDuration(store.ReadString(section, key, {})).value_or(-1) * 86400));
  }
  EXPECT_EQ(programs, QStringList{QStringLiteral("C:\\Windows\\notepad.exe")});
  EXPECT_EQ(seconds, 2 + 1);
}

}  // namespace
