#include "statistics/MergedStores.h"

#include "core/Error.h"
#include "core/FormatSettings.h"
#include "core/ProfileFile.h"
#include "options/TaskCatalogue.h"
#include "store/StatisticsStore.h"

#include "TestText.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class MergedStores : public ::testing::Test {
 protected:
  void SetUp() override { core::FormatSettings::SetCurrent(core::FormatSettings::Defaults()); }
  // A computer's data folder with the given store and catalogue texts.
  QString Folder(const char* name, const QByteArray& store, const QByteArray& catalogue = {}) {
    const QString folder = dir_.filePath(S(name));
    QDir().mkpath(folder);
    Write(folder + S("/hg20work.txt"), store);
    if (!catalogue.isEmpty()) Write(folder + S("/hg20task.txt"), catalogue);
    return folder;
  }
  static void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QString Merged(const char* section, const char* key) const {
    const core::ProfileFile f = store::StatisticsStore::OpenFile(out_.filePath(S("hg20work.txt")));
    return f.ReadString(S(section), S(key), S("-"));
  }

  QTemporaryDir dir_, out_;
};

// Keys of one day that differ only in case are one key, as the store reads them; a task value
// that is no time counts as zero; sections that are no user's day are left out; the merged
// store is one that the tracker's own reader takes.
TEST_F(MergedStores, AddsDaysKeyByKey) {
  const QString a = Folder("a",
                           "[anna\t2024_3_11]\r\ntotal=10:00:00\r\n/usr/bin/Vim=09:00:00\r\n"
                           "[settings]\r\nx=1\r\n");
  const QString b = Folder("b",
                           "[Anna\t2024_3_11]\r\ntotal=20:00:01\r\n/usr/bin/vim=10:00:00\r\n"
                           "/opt/odd=later\r\n[anna\t2024_3_12]\r\n/opt/x=00:01:00\r\n");
  statistics::MergeDataFolders({a, b}, out_.path());
  EXPECT_EQ(Merged("anna\t2024_3_11", "total"), S("30:00:01"));  // hours go on past 23
  EXPECT_EQ(Merged("anna\t2024_3_11", "/usr/bin/vim"), S("19:00:00"));
  EXPECT_EQ(Merged("anna\t2024_3_11", "/opt/odd"), S("00:00:00"));
  EXPECT_EQ(Merged("anna\t2024_3_12", "total"), S("00:00:00"));  // a day without a total
  EXPECT_EQ(Merged("settings", "x"), S("-"));
  const store::StoredDay day =
      store::StatisticsStore(out_.filePath(S("hg20work.txt"))).ReadDay(S("anna\t2024_3_11"));
  EXPECT_EQ(day.entries.first(), S("total=30:00:01"));
  EXPECT_EQ(day.entries.at(1), S("/usr/bin/Vim=19:00:00"));  // the spelling met first
}

// The catalogue takes each application once, from the first folder that knows it; two paths
// that differ in case are two applications, as in the tracker's own catalogue.
TEST_F(MergedStores, FirstCatalogueWins) {
  const QString a = Folder("a", "", "/usr/bin/vim\tEditor\t1\r\n");
  const QString b = Folder("b", "", "/usr/bin/VIM\tShouting\t5\r\n/usr/bin/vim\tVi\t2\r\n");
  statistics::MergeDataFolders({a, b}, out_.path());
  options::TaskCatalogue merged;
  merged.Load(out_.filePath(S("hg20task.txt")));
  QStringList lines = merged.lines().lines();
  lines.sort();
  EXPECT_EQ(lines, QStringList({S("/usr/bin/VIM\tShouting\t5"), S("/usr/bin/vim\tEditor\t1")}));
}

// A total that is no time stops the merge with the file and the day named, rather than a sum
// that silently leaves a computer out.
TEST_F(MergedStores, BadTotalIsNamed) {
  const QString a = Folder("a", "[anna\t2024_3_11]\r\ntotal=01:00:00\r\n");
  const QString b = Folder("b", "[anna\t2024_3_11]\r\ntotal=1:61\r\n");
  try {
    statistics::MergeDataFolders({a, b}, out_.path());
    FAIL() << "no error";
  } catch (const core::Error& e) {
    EXPECT_TRUE(e.message().contains(b + S("/hg20work.txt"))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(S("anna 2024_3_11")));
    EXPECT_TRUE(e.message().contains(S("1:61")));
  }
}

}  // namespace
