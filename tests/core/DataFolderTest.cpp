#include "core/DataFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// An installed copy (".../bin" with ".../share/horalog" beside it) reads its help and
// languages from share/horalog, its documents from share/doc/horalog, and keeps its data in the
// per-user folder even where it could write; any other copy keeps everything in its own folder.
TEST(DataFolder, InstalledOrPortable) {
  QTemporaryDir dir;
  const QDir root(dir.path());
  struct Case {
    const char* name;
    const char* program;
    const char* makeShare;  // made before the check, relative to the temporary folder
    bool installed;
  };
  const Case cases[] = {
      {"installed prefix", "usr/bin", "usr/share/horalog", true},
      {"bin without share/horalog", "stick/bin", "stick/share/other", false},
      {"share/horalog beside a folder not named bin", "build/out", "build/share/horalog", false},
      {"a stick", "stick/Horalog", nullptr, false},
  };
  const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString program = root.filePath(QString::fromLatin1(c.program));
    ASSERT_TRUE(root.mkpath(program));
    if (c.makeShare) {
      ASSERT_TRUE(root.mkpath(QString::fromLatin1(c.makeShare)));
    }
    EXPECT_EQ(core::IsInstalled(program), c.installed);
    QString why;
    EXPECT_EQ(core::DataFolder(program, &why), c.installed ? perUser : program);
    EXPECT_EQ(why, QString());
    EXPECT_EQ(core::ResourceFolder(program),
              c.installed ? root.filePath(QString::fromLatin1(c.makeShare)) : program);
    EXPECT_EQ(core::DocFolder(program), c.installed
                                            ? root.filePath(QStringLiteral("usr/share/doc/horalog"))
                                            : program + QStringLiteral("/doc"));
  }
}

// A copy in a folder it cannot write to falls back to the per-user folder and says why.
TEST(DataFolder, ReadOnlyFolderFallsBack) {
  QTemporaryDir dir;
  const QString program = dir.filePath(QStringLiteral("ro"));
  ASSERT_TRUE(QDir().mkpath(program));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
  QFile probe(program + QStringLiteral("/probe"));
  const bool writable = probe.open(QIODevice::WriteOnly);
  probe.remove();
  QString why;
  const QString folder = core::DataFolder(program, &why);
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (writable) GTEST_SKIP() << "this user writes into read-only folders (root)";
  EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  EXPECT_FALSE(why.isEmpty());
}

}  // namespace
