#include "TestFiles.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/SaveFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(SaveWhole, WritesTheWholeText) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hg20task.txt"));
  Write(path, "old");
  core::SaveWhole(path, [](const core::Sink& sink) {
    sink("a\r\n", 3);
    sink("b\r\n", 3);
  });
  EXPECT_EQ(Read(path), QByteArray("a\r\nb\r\n"));
}

// Temporary files of writes that were cut short are removed; files that only look alike are
// not, and neither is one younger than the age given.
TEST(SaveWhole, LeftoverTemporariesRemoved) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hg20work.txt"));
  for (const char* name :
       {"hg20work.txt", "hg20work.txt.Ab12Cd", "hg20work.txt.zzzzzz", "hg20work.txt.bak",
        "hg20work.txt.Ab12Cd7", "hg20task.txt.Ab12Cd", "xhg20work.txt.Ab12Cd"})
    Write(dir.filePath(QString::fromLatin1(name)), "x");
  EXPECT_EQ(core::RemoveLeftoverTemporaries(path, 60), 0);  // all of them are new
  EXPECT_EQ(core::RemoveLeftoverTemporaries(path), 2);
  QStringList left = QDir(dir.path()).entryList(QDir::Files);
  left.sort();
  EXPECT_EQ(left.join(u' '), QStringLiteral("hg20task.txt.Ab12Cd hg20work.txt hg20work.txt.Ab12Cd7 "
                                            "hg20work.txt.bak xhg20work.txt.Ab12Cd"));
}

// A program folder that cannot be written gives the per-user folder, and says why.
TEST(DataFolder, ReadOnlyProgramFolder) {
  QTemporaryDir dir;
  QString why;
  EXPECT_EQ(core::DataFolder(dir.path(), &why), QDir(dir.path()).absolutePath());
  EXPECT_TRUE(why.isEmpty());
  const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
  EXPECT_NE(core::DataFolder(missing, &why), missing);
  EXPECT_FALSE(why.isEmpty());
}

}  // namespace
