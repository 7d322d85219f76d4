// What the Unix way of saving (SaveFileUnix.cpp) keeps: permissions, the owner's alone, links
// followed only where no other user could have planted them, and the system's reason.
#include "TestFiles.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/SaveFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

namespace {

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

// A file made new is its owner's alone, whatever the umask lets through: the store and the
// catalogue hold window titles.
TEST(SaveWhole, NewFileIsTheOwnersAlone) {
  const mode_t before = umask(022);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hg20work.txt"));
  core::SaveWhole(path, [](const core::Sink& sink) { sink("new", 3); });
  umask(before);
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Read(path), QByteArray("new"));
}

// A link in the file's place is followed only in a folder that nobody else may write: there
// the user made it (a store kept on another disk). In a folder that others may write it may be
// somebody else's, planted to have another file overwritten: the save is refused and says why,
// and neither the link nor what it points to changes.
TEST(SaveWhole, LinksOnlyInTheUsersOwnFolder) {
  struct C {
    mode_t folder;
    bool followed;
  } cases[] = {{0700, true},   {0755, true},  {0777, false},
               {01777, false}, {0770, false}, {0720, false}};
  for (const C& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.folder);
    QTemporaryDir outside, dir;
    const QString victim = outside.filePath(QStringLiteral("victim"));
    Write(victim, "precious");
    const QString path = dir.filePath(QStringLiteral("hg20work.txt"));
    ASSERT_TRUE(QFile::link(victim, path));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), c.folder), 0);
    QString message;
    try {
      core::SaveWhole(path, [](const core::Sink& sink) { sink("new", 3); });
    } catch (const core::Error& e) {
      message = e.message();
    }
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    if (c.followed) {
      EXPECT_EQ(message, QString());
      EXPECT_EQ(Read(victim), QByteArray("new"));
    } else {
      EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot write \"%1\": it is a link").arg(path)))
          << message.toStdString();
      EXPECT_EQ(Read(victim), QByteArray("precious"));
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                QStringList{QStringLiteral("hg20work.txt")});
    }
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
  }
}

// A link to a link in the user's own folders is followed to the end; a loop is an error.
TEST(SaveWhole, LinkChains) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hg20work.txt"));
  const QString middle = dir.filePath(QStringLiteral("middle"));
  const QString real = dir.filePath(QStringLiteral("real"));
  ASSERT_TRUE(QFile::link(middle, path));
  ASSERT_TRUE(QFile::link(QStringLiteral("real"), middle));  // relative to its folder
  core::SaveWhole(path, [](const core::Sink& sink) { sink("new", 3); });
  EXPECT_EQ(Read(real), QByteArray("new"));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_TRUE(QFileInfo(middle).isSymLink());

  const QString loop = dir.filePath(QStringLiteral("loop"));
  ASSERT_TRUE(QFile::link(loop, loop));
  EXPECT_THROW(core::SaveWhole(loop, [](const core::Sink&) {}), core::Error);
}

}  // namespace
