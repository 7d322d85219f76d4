#include "options/TaskGridModel.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString Fixture() {
  return qEnvironmentVariable("HORALOG_TEST_SOURCE") +
         QStringLiteral("/options/fixtures/catalogue/hg20task.txt");
}

QStringList Column(const options::TaskGridModel& grid, int column) {
  QStringList cells;
  for (int r = 0; r < grid.rowCount(); ++r) cells << grid.index(r, column).data().toString();
  return cells;
}

QList<QByteArray> FileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = f.readAll().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// All groups shown: entries without a group are left out, a group that names no picture is
// shown, and paths that differ only in case are both there.
TEST(TaskGridModelTest, FillsShownEntries) {
  options::TaskCatalogue catalogue;
  catalogue.Load(Fixture());
  options::TaskGridModel grid;
  grid.Fill(catalogue, 0x7f);
  QStringList apps = Column(grid, options::TaskGridModel::kApplicationColumn);
  apps.sort();
  EXPECT_EQ(apps, (QStringList{S("/opt/Game/play"), S("/usr/bin/VIM"), S("/usr/bin/far"),
                               S("/usr/bin/gedit"), S("/usr/bin/vim"), S("/usr/games/nethack"),
                               S("/usr/local/odd"), S("/usr/sbin/onetab")}));
}

// The filter hides the unchecked groups; a group field that names no group stays visible.
TEST(TaskGridModelTest, GroupFilter) {
  options::TaskCatalogue catalogue;
  catalogue.Load(Fixture());
  options::TaskGridModel grid;
  // Bit 0 is Work, the first group of the tree; only Work and .Restricted unchecked.
  grid.Fill(catalogue, 0x7f & ~1u & ~(1u << 6));
  QStringList apps = Column(grid, options::TaskGridModel::kApplicationColumn);
  apps.sort();
  EXPECT_EQ(apps, (QStringList{S("/opt/Game/play"), S("/usr/bin/far"), S("/usr/bin/gedit"),
                               S("/usr/local/odd"), S("/usr/sbin/onetab")}));
  options::TaskGridModel none;
  none.Fill(catalogue, 0);
  EXPECT_EQ(none.rowCount(), 2);  // "17" and "extra<TAB>tabs" cannot be hidden
}

// Sorting ignores case, keeps the order of equal texts, and a second click on the same title
// turns the order round; a right click always sorts descending.
TEST(TaskGridModelTest, Sorting) {
  options::TaskCatalogue catalogue;
  for (const char* line : {"/b\tbeta\t1", "/a\tAlpha\t2", "/c\talpha\t3", "/d\tGamma\t1"})
    catalogue.Add(S(line));
  options::TaskGridModel grid;
  grid.Fill(catalogue, 0x7f);
  grid.Sort(options::TaskGridModel::kNameColumn, Qt::AscendingOrder);
  EXPECT_EQ(Column(grid, 2), (QStringList{S("Alpha"), S("alpha"), S("beta"), S("Gamma")}));
  grid.TitleClicked(2, false);
  EXPECT_EQ(grid.sortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(Column(grid, 2), (QStringList{S("Gamma"), S("beta"), S("Alpha"), S("alpha")}));
  grid.TitleClicked(2, false);
  EXPECT_EQ(grid.sortOrder(), Qt::AscendingOrder);
  grid.TitleClicked(0, false);
  EXPECT_EQ(Column(grid, 0), (QStringList{S("1"), S("1"), S("2"), S("3")}));
  EXPECT_EQ(Column(grid, 1), (QStringList{S("/b"), S("/d"), S("/a"), S("/c")}));
  grid.TitleClicked(1, true);
  EXPECT_EQ(grid.sortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(Column(grid, 1), (QStringList{S("/d"), S("/c"), S("/b"), S("/a")}));
}

// A renamed task and a changed group reach the file; every other line stays byte for byte,
// also lines whose fields the grid would write differently.
TEST(TaskGridModelTest, WriteBackKeepsUntouchedLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath(S("hg20task.txt"));
  ASSERT_TRUE(QFile::copy(Fixture(), path));
  options::TaskCatalogue catalogue;
  catalogue.Load(path);
  options::TaskGridModel grid;
  grid.Fill(catalogue, 0x7f);
  int edited = 0;
  QObject::connect(&grid, &options::TaskGridModel::edited, &grid, [&] { ++edited; });
  for (int r = 0; r < grid.rowCount(); ++r) {
    const QString app = grid.row(r).application;
    if (app == S("/usr/bin/vim"))
      grid.setData(grid.index(r, 2), S("Vim\there"), Qt::EditRole);
    else if (app == S("/usr/games/nethack"))
      grid.SetGroup(r, options::kGroupGames);
  }
  EXPECT_EQ(edited, 2);
  EXPECT_TRUE(grid.modified());
  EXPECT_TRUE(grid.SaveTo(catalogue));
  catalogue.Save(path);

  QList<QByteArray> expected = FileLines(Fixture());
  expected.removeOne("/usr/bin/vim\tEditor\t1\r");
  expected.removeOne("/usr/games/nethack\tNethack\t6\r");
  expected << "/usr/bin/vim\tVim here\t1\r"
           << "/usr/games/nethack\tNethack\t3\r";
  QList<QByteArray> written = FileLines(path);
  std::sort(expected.begin(), expected.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
}

// The application is the entry's key and cannot be edited: a row never takes another entry's
// path (which would overwrite that entry at Apply) nor an unknown one (which would lose the
// row's name and group). Its name and group edits reach its own entry; nothing changed means
// nothing to write.
TEST(TaskGridModelTest, ApplicationIsTheKey) {
  options::TaskCatalogue catalogue;
  for (const char* line : {"/a\tA\t1", "/b\tB\t2"}) catalogue.Add(S(line));
  options::TaskGridModel grid;
  grid.Fill(catalogue, 0x7f);
  EXPECT_FALSE(grid.SaveTo(catalogue));
  grid.Sort(1, Qt::DescendingOrder);
  EXPECT_FALSE(grid.flags(grid.index(1, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(grid.flags(grid.index(1, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(grid.flags(grid.index(1, 2)) & Qt::ItemIsEditable);
  for (const char* path : {"/unknown", "/b"}) {
    EXPECT_FALSE(grid.setData(grid.index(1, 1), S(path), Qt::EditRole));
    EXPECT_EQ(grid.row(1).application, S("/a"));
  }
  grid.setData(grid.index(1, 2), S("Hijacked"), Qt::EditRole);
  grid.SetGroup(1, 6);
  EXPECT_TRUE(grid.SaveTo(catalogue));
  EXPECT_EQ(catalogue.lines().lines(), (QStringList{S("/a\tHijacked\t6"), S("/b\tB\t2")}));
}

// An empty catalogue gives an empty grid.
TEST(TaskGridModelTest, EmptyCatalogue) {
  options::TaskCatalogue catalogue;
  options::TaskGridModel grid;
  grid.Fill(catalogue, 0x7f);
  EXPECT_EQ(grid.rowCount(), 0);
  EXPECT_FALSE(grid.SaveTo(catalogue));
}

// A name that a window picked is shown and sorted as it was picked; the catalogue keeps its
// key, and a name edit reaches that entry.
TEST(TaskGridModelTest, ShowsTheNamesKeysStandFor) {
  options::TaskCatalogue catalogue;
  for (const char* id : {"[b]", "a=1", "/usr/bin/c"})
    catalogue.Add(options::TaskCatalogue::TaskKey(S(id)) + S("\tT\t1"));
  options::TaskGridModel grid;
  grid.Fill(catalogue, 0x7f);
  grid.Sort(options::TaskGridModel::kApplicationColumn, Qt::AscendingOrder);
  EXPECT_EQ(Column(grid, options::TaskGridModel::kApplicationColumn),
            QStringList({S("/usr/bin/c"), S("[b]"), S("a=1")}));
  EXPECT_EQ(grid.index(1, 1).data(Qt::EditRole).toString(), S("%5Bb]"));
  grid.setData(grid.index(1, 2), S("Bee"), Qt::EditRole);
  EXPECT_TRUE(grid.SaveTo(catalogue));
  EXPECT_TRUE(catalogue.lines().lines().contains(S("%5Bb]\tBee\t1")));
}

}  // namespace
