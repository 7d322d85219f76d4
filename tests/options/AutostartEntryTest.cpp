#include "platform/linux/LinuxDesktop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The autostart entry that the options dialog writes is a valid desktop entry for every
// program path, with the launcher's icon; the desktop would skip an invalid one silently.
TEST(AutostartEntry, PassesTheDesktopsValidator) {
  if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
    GTEST_SKIP() << "desktop-file-validate is not installed (scripts/bootstrap)";
  QTemporaryDir dir;
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  platform::LinuxDesktop desktop;
  for (const char* program :
       {"/usr/bin/horalog", "/opt/Hora Log 2/bin/horalog", "/home/zoë/$stick/100%/horalog"}) {
    SCOPED_TRACE(program);
    desktop.SetAutostart(true, QString::fromUtf8(program));
    const QString entry = platform::LinuxDesktop::AutostartFile();
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll(), QByteArray());
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\nIcon=horalog\n"));
  }
  qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
