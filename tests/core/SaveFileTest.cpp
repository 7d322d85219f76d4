#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/SaveFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A write the system refuses half-way (a full disk, a file size limit) names the system's
// reason and leaves the old file as it was, with no temporary file beside it.
TEST(SaveWhole, FailedWriteNamesTheReasonAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hg20work.txt"));
  Write(path, "old");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString message;
  try {
    core::SaveWhole(path, [](const core::Sink& sink) {
      const QByteArray block(1024, 'x');
      for (int i = 0; i < 64; ++i) sink(block.constData(), block.size());
    });
  } catch (const core::Error& e) {
    message = e.message();
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(message, QStringLiteral("Cannot write \"%1\": File too large").arg(path));
  EXPECT_EQ(Read(path), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("hg20work.txt")});
}

// A rewritten file keeps the permissions it had: a store made read-only on purpose, or one
// kept from other users, stays so.
TEST(SaveWhole, KeepsPermissions) {
  for (const mode_t mode : {0444, 0640, 0600, 0664, 0755}) {
    SCOPED_TRACE(mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hg20work.txt"));
    Write(path, "old");
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(chmod(native.constData(), mode), 0);
    core::SaveWhole(path, [](const core::Sink& sink) { sink("new", 3); });
    struct stat st {};
    ASSERT_EQ(stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(Read(path), QByteArray("new"));
  }
}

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
