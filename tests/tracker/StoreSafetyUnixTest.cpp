// What the store's files keep from other users on Unix: no link planted in a shared folder
// is written through, and new files are their user's alone.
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

#include <sys/stat.h>
#include <unistd.h>

namespace {

using store::SectionName;
using testing_support::TrackerRun;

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
