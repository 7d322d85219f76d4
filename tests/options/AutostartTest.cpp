#include "core/Error.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/linux/LinuxDesktop.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Points the desktop's folders at a temporary folder for one test.
class DesktopFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    savedData_ = qgetenv("XDG_DATA_HOME");
    savedDirs_ = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_CONFIG_HOME", dir_.filePath(S("config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir_.filePath(S("data")).toUtf8());
    qputenv("XDG_DATA_DIRS", dir_.filePath(S("system")).toUtf8());
  }
  void TearDown() override {
    qputenv("XDG_CONFIG_HOME", savedConfig_);
    qputenv("XDG_DATA_HOME", savedData_);
    qputenv("XDG_DATA_DIRS", savedDirs_);
  }
  QString Entry() const { return dir_.filePath(S("config/autostart/horalog.desktop")); }
  static QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  static void Write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  QTemporaryDir dir_;
  QByteArray savedConfig_, savedData_, savedDirs_;
};

// The real backend writes the desktop's autostart entry with the program's full path, removes
// it again, and removing it twice is no error.
TEST_F(DesktopFolders, LinuxAutostartEntry) {
  platform::LinuxDesktop desktop;
  EXPECT_FALSE(desktop.Autostart());
  desktop.SetAutostart(true, S("/opt/hora log/horalog"));
  ASSERT_TRUE(desktop.Autostart());
  const QString text = Read(Entry());
  EXPECT_TRUE(text.startsWith(S("[Desktop Entry]\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(S("\nExec=\"/opt/hora log/horalog\"\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(S("\nType=Application\n")));
  desktop.SetAutostart(false, S("/opt/hora log/horalog"));
  EXPECT_FALSE(QFileInfo::exists(Entry()));
  EXPECT_NO_THROW(desktop.SetAutostart(false, QString()));
}

// An entry that cannot be written is an error with the system's reason.
TEST_F(DesktopFolders, LinuxAutostartUnwritable) {
  Write(dir_.filePath(S("config/autostart")), "a file where the folder should be");
  platform::LinuxDesktop desktop;
  try {
    desktop.SetAutostart(true, S("/usr/bin/horalog"));
    FAIL() << "no error";
  } catch (const core::Error& e) {
    EXPECT_TRUE(e.message().contains(S("horalog.desktop"))) << e.message().toStdString();
  }
}

// The fake records the state the dialog asked for.
TEST(FakeDesktopTest, Autostart) {
  platform::FakeDesktop desktop;
  desktop.SetAutostart(true, S("/x/horalog"));
  EXPECT_TRUE(desktop.Autostart());
  EXPECT_EQ(desktop.autostartExecutable, S("/x/horalog"));
  desktop.SetAutostart(false, S("/x/horalog"));
  desktop.SetAutostart(false, S("/x/horalog"));
  EXPECT_FALSE(desktop.Autostart());
  desktop.autostartFails = true;
  EXPECT_THROW(desktop.SetAutostart(true, S("/x/horalog")), core::Error);
}

// A program's icon comes from the desktop entry whose Exec or TryExec names it; the user's
// entries come before the system's.
TEST_F(DesktopFolders, LinuxApplicationIcon) {
  const QString program = dir_.filePath(S("bin/editor"));
  Write(program, "#!/bin/sh\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString other = dir_.filePath(S("bin/viewer"));
  Write(other, "#!/bin/sh\n");
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  const QString icon = dir_.filePath(S("editor.png"));
  ASSERT_TRUE(red.save(icon));
  Write(dir_.filePath(S("data/applications/editor.desktop")),
        "[Desktop Entry]\nType=Application\nName=Editor\nExec=\"" + program.toUtf8() +
            "\" %F\nIcon=" + icon.toUtf8() + "\n");
  Write(dir_.filePath(S("system/applications/viewer.desktop")),
        "[Desktop Entry]\nName=Viewer\nTryExec=" + other.toUtf8() +
            "\nExec=viewer\nIcon=" + icon.toUtf8() + "\n[Desktop Action x]\nIcon=none\n");
  platform::LinuxDesktop desktop;
  const QIcon found = desktop.ApplicationIcon(program);
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(found.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_FALSE(desktop.ApplicationIcon(other).isNull());
  EXPECT_TRUE(desktop.ApplicationIcon(dir_.filePath(S("bin/missing"))).isNull());
}

}  // namespace
