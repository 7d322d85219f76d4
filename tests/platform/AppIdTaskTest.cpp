#include "platform/linux/proc/AppIdTask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::AppIdLookup;
using platform::TaskOfAppId;

class AppIdTask : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path();
    for (const char* d : {"user/applications", "system/applications/kde", "bin", "opt/b b", "lib"})
      QDir(root_).mkpath(QString::fromLatin1(d));
    for (const char* p :
         {"bin/foot", "opt/b b/my app", "lib/editor-real", "bin/firefox-esr", "bin/user-foot"})
      Program(QString::fromLatin1(p));
    QFile::link(root_ + QStringLiteral("/lib/editor-real"), root_ + QStringLiteral("/bin/editor"));
    lookup_.applicationFolders = {root_ + QStringLiteral("/user/applications"),
                                  root_ + QStringLiteral("/system/applications")};
    lookup_.path = {root_ + QStringLiteral("/nothing"), root_ + QStringLiteral("/bin")};
    lookup_.runningPrograms = [this] {
      ++walks_;
      return running_;
    };
  }
  void Program(const QString& relative) {
    QFile f(root_ + u'/' + relative);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void Entry(const QString& relative, const QString& text) {
    QFile f(root_ + u'/' + relative);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }

  QTemporaryDir dir_;
  QString root_;
  AppIdLookup lookup_;
  std::vector<QString> running_;
  int walks_ = 0;
};

TEST_F(AppIdTask, EachWayToTheProgram) {
  Entry(QStringLiteral("system/applications/foot.desktop"),
        QStringLiteral("[Desktop Entry]\nName=Foot\nExec=foot --server\n"));
  // The user's own entry comes first.
  Entry(QStringLiteral("system/applications/org.example.Term.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=foot\n"));
  Entry(QStringLiteral("user/applications/org.example.Term.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=user-foot\n"));
  // Found by its StartupWMClass, in a subfolder, the Exec absolute with a field code.
  Entry(QStringLiteral("system/applications/kde/browser.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=%1/bin/firefox-esr %u\nStartupWMClass=Navigator\n"
                       "[Desktop Action new]\nExec=nothing\n")
            .arg(root_));
  Entry(QStringLiteral("system/applications/spaced.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=\"%1/opt/b b/my app\" --x\n").arg(root_));
  Entry(QStringLiteral("system/applications/editor.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=editor\n"));
  // The program is not installed: the entry tells nothing.
  Entry(QStringLiteral("system/applications/gone.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=not-installed\n"));
  // The Exec of another group does not count.
  Entry(QStringLiteral("system/applications/other-group.desktop"),
        QStringLiteral("[Desktop Action x]\nExec=foot\n"));
  running_ = {QStringLiteral("/usr/lib/kate/Kate"), QStringLiteral("/usr/bin/gone")};

  struct Case {
    const char* id;
    QString task;
    int walks;  // the running processes are looked at only when no entry tells the program
  };
  const std::vector<Case> cases = {
      {"foot", root_ + QStringLiteral("/bin/foot"), 0},
      {"org.example.Term", root_ + QStringLiteral("/bin/user-foot"), 0},
      {"Navigator", root_ + QStringLiteral("/bin/firefox-esr"), 0},
      {"navigator", root_ + QStringLiteral("/bin/firefox-esr"), 0},
      {"spaced", root_ + QStringLiteral("/opt/b b/my app"), 0},
      {"editor", root_ + QStringLiteral("/lib/editor-real"), 0},
      {"gone", QStringLiteral("/usr/bin/gone"), 1},
      {"kate", QStringLiteral("/usr/lib/kate/Kate"), 1},
      {"other-group", QStringLiteral("other-group"), 1},
      {"unknown.App", QStringLiteral("unknown.App"), 1},
      {"../bin/foot", QStringLiteral("../bin/foot"), 1},
      {"", QString(), 0},
  };
  for (const Case& c : cases) {
    walks_ = 0;
    EXPECT_EQ(TaskOfAppId(QString::fromLatin1(c.id), lookup_).toStdString(), c.task.toStdString())
        << c.id;
    EXPECT_EQ(walks_, c.walks) << c.id;
  }
}

TEST_F(AppIdTask, ExecProgram) {
  struct Case {
    QString exec;
    QString program;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("foot"), root_ + QStringLiteral("/bin/foot")},
      {QStringLiteral("  foot  -e sh"), root_ + QStringLiteral("/bin/foot")},
      {QStringLiteral("\"%1/opt/b b/my app\"").arg(root_),
       root_ + QStringLiteral("/opt/b b/my app")},
      {QStringLiteral("editor"), root_ + QStringLiteral("/lib/editor-real")},
      {QStringLiteral("%1/opt").arg(root_), QString()},  // a folder is no program
      {QStringLiteral("sh-not-here"), QString()},
      {QString(), QString()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::ExecProgram(c.exec, lookup_.path).toStdString(), c.program.toStdString())
        << qPrintable(c.exec);
}

}  // namespace
