#include "platform/linux/proc/AppIdTask.h"

#include "platform/linux/proc/ProcessProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

using platform::AppIdLookup;
using platform::TaskOfAppId;

class AppIdTask : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path();
    for (const char* d : {"user/applications", "system/applications/kde", "bin", "opt/b b", "lib",
                          "opt/spacegame", "share/tool", "snap/bin"})
      QDir(root_).mkpath(QString::fromLatin1(d));
    for (const char* p :
         {"bin/foot", "opt/b b/my app", "lib/editor-real", "bin/firefox-esr", "bin/user-foot",
          // interpreters, wrappers and launchers, by their usual names
          "bin/sh", "bin/bash", "bin/env", "bin/flatpak", "bin/python3", "bin/firejail", "bin/snap",
          "bin/sleepy", "opt/spacegame/run", "opt/spacegame/start.sh", "share/tool/tool.py"})
      Program(QString::fromLatin1(p));
    QFile::link(root_ + QStringLiteral("/bin/snap"), root_ + QStringLiteral("/snap/bin/spacegame"));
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
  running_ = {QStringLiteral("/usr/lib/kate/Kate"), QStringLiteral("/usr/bin/gone"),
              QStringLiteral("/usr/bin/python3.11"), QStringLiteral("/usr/bin/flatpak")};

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
      // A running program is taken by its exact name only.
      {"Kate", QStringLiteral("/usr/lib/kate/Kate"), 1},
      {"kate", QStringLiteral("kate"), 1},
      // An interpreter or a launcher stands for no application.
      {"python3.11", QStringLiteral("python3.11"), 1},
      {"flatpak", QStringLiteral("flatpak"), 1},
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

// An app id's task is never an interpreter, a wrapper or a launcher: the program behind it, or
// the id where none can be told. Ending a restricted task ends processes of that program only.
TEST_F(AppIdTask, ExecLinesNeverGiveAnInterpreterOrLauncher) {
  struct Case {
    const char* name;
    QString exec;
    QString task;  // empty: the id itself
    QString folder = QString();
  };
  const QString game = root_ + QStringLiteral("/opt/spacegame");
  const QString foot = root_ + QStringLiteral("/bin/foot");
  const QString tool = root_ + QStringLiteral("/share/tool/tool.py");
  const std::vector<Case> cases = {
      {"shell execs after cd", QStringLiteral("sh -c \"cd %1 && exec ./run\"").arg(game),
       game + QStringLiteral("/run")},
      {"shell runs its last command", QStringLiteral("sh -c 'cd %1; ./run 2>/dev/null'").arg(game),
       game + QStringLiteral("/run")},
      {"shell runs a program on the path", QStringLiteral("sh -c 'sleepy 600'"),
       root_ + QStringLiteral("/bin/sleepy")},
      {"shell execs env", QStringLiteral("bash -lc \"exec env A=1 foot --x\""), foot},
      {"shell runs a script", QStringLiteral("sh %1/start.sh").arg(game),
       game + QStringLiteral("/start.sh")},
      {"shell pipe", QStringLiteral("bash -c 'foot | cat'"), QString()},
      {"shell expansion", QStringLiteral("sh -c \"$HOME/run\""), QString()},
      {"shell background", QStringLiteral("sh -c 'foot & foot'"), QString()},
      {"interactive shell", QStringLiteral("sh"), QString()},
      {"env with assignments", QStringLiteral("env VAR=1 foot --x"), foot},
      {"env options", QStringLiteral("env -u HOME -i A=1 B=\"x y\" foot"), foot},
      {"env -S", QStringLiteral("env \"-S A=1 foot --x\""), foot},
      {"env alone", QStringLiteral("env A=1"), QString()},
      {"flatpak", QStringLiteral("flatpak run --branch=stable org.x.Y @@u %U @@"), QString()},
      {"snap link", QStringLiteral("%1/snap/bin/spacegame").arg(root_), QString()},
      {"sandbox wrapper", QStringLiteral("firejail --private foot"), foot},
      {"python, relative script", QStringLiteral("python3 script.py"), QString()},
      {"python, relative script in Path", QStringLiteral("python3 -u tool.py"), tool,
       root_ + QStringLiteral("/share/tool")},
      {"python, absolute script", QStringLiteral("python3 %1 %F").arg(tool), tool},
      {"python -c", QStringLiteral("python3 -c \"import x\""), QString()},
      {"python -m", QStringLiteral("python3 -m http.server"),
       root_ + QStringLiteral("/bin/python3 -m http.server")},
      {"quoted path with blanks", QStringLiteral("\"%1/opt/b b/my app\" --x %U").arg(root_),
       root_ + QStringLiteral("/opt/b b/my app")},
      {"field codes", QStringLiteral("foot %U --title=%c %%"), foot},
      {"escaped blank", QStringLiteral("\"%1/opt/b\\sb/my\\sapp\"").arg(root_),
       root_ + QStringLiteral("/opt/b b/my app")},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("org.example.App%1").arg(++n);
    QString text = QStringLiteral("[Desktop Entry]\nExec=%1\n").arg(c.exec);
    if (!c.folder.isEmpty()) text += QStringLiteral("Path=%1\n").arg(c.folder);
    Entry(QStringLiteral("user/applications/") + id + QStringLiteral(".desktop"), text);
    walks_ = 0;
    const QString task = TaskOfAppId(id, lookup_);
    EXPECT_EQ(task.toStdString(), (c.task.isEmpty() ? id : c.task).toStdString())
        << qPrintable(c.exec);
    // An entry that starts the application through a launcher says so: no running program is
    // taken for it.
    if (c.task.isEmpty()) {
      EXPECT_EQ(walks_, 0);
    }
    for (const char* never : {"sh", "bash", "env", "flatpak", "python3", "firejail", "snap"})
      EXPECT_NE(QFileInfo(task).fileName(), QLatin1String(never));
  }
}

// What an unknown id came to is remembered: asked again, not one desktop entry is read and no
// process looked at, until an entry is added (also in a subfolder); a known id likewise.
TEST_F(AppIdTask, RemembersMissesUntilTheFoldersChange) {
  for (int i = 0; i < 50; ++i)
    Entry(QStringLiteral("system/applications/app%1.desktop").arg(i),
          QStringLiteral("[Desktop Entry]\nExec=foot\nStartupWMClass=App%1\n").arg(i));
  // Folders changed a while ago: their times are not the coarse clock's present.
  const QStringList folders = {QStringLiteral("user/applications"),
                               QStringLiteral("system/applications"),
                               QStringLiteral("system/applications/kde")};
  auto age = [&] {
    for (const QString& f : folders) {
      const timeval old[2] = {{1600000000, 0}, {1600000000, 0}};
      ASSERT_EQ(::utimes(QFile::encodeName(root_ + u'/' + f).constData(), old), 0);
    }
  };
  age();
  platform::AppIdTasks tasks(lookup_);
  EXPECT_EQ(tasks.TaskOf(QStringLiteral("org.example.Unknown")),
            QStringLiteral("org.example.Unknown"));
  EXPECT_EQ(walks_, 1);
  const int firstRead = tasks.EntriesRead();
  EXPECT_GE(firstRead, 50);
  EXPECT_EQ(tasks.TaskOf(QStringLiteral("app7")), root_ + QStringLiteral("/bin/foot"));
  const int afterKnown = tasks.EntriesRead();
  for (int second = 0; second < 10; ++second) {
    EXPECT_EQ(tasks.TaskOf(QStringLiteral("org.example.Unknown")),
              QStringLiteral("org.example.Unknown"));
    EXPECT_EQ(tasks.TaskOf(QStringLiteral("app7")), root_ + QStringLiteral("/bin/foot"));
    EXPECT_EQ(tasks.TaskOf(QStringLiteral("APP3")), root_ + QStringLiteral("/bin/foot"));
  }
  EXPECT_EQ(tasks.EntriesRead(), afterKnown + 0) << "entries read again for remembered ids";
  EXPECT_EQ(walks_, 1);

  Entry(QStringLiteral("user/applications/org.example.Unknown.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=user-foot\n"));
  EXPECT_EQ(tasks.TaskOf(QStringLiteral("org.example.Unknown")),
            root_ + QStringLiteral("/bin/user-foot"));
  age();
  tasks.TaskOf(QStringLiteral("org.example.Unknown"));
  Entry(QStringLiteral("system/applications/kde/late.desktop"),
        QStringLiteral("[Desktop Entry]\nExec=firefox-esr\nStartupWMClass=Late\n"));
  EXPECT_EQ(tasks.TaskOf(QStringLiteral("Late")), root_ + QStringLiteral("/bin/firefox-esr"));
}

// Weston's clients install no desktop entry and their ids are not their programs' names: the
// id finds the same program that their process would give.
TEST_F(AppIdTask, KnownApplicationsWithoutAnEntry) {
  Program(QStringLiteral("bin/weston-terminal"));
  EXPECT_EQ(TaskOfAppId(QStringLiteral("org.freedesktop.weston.wayland-terminal"), lookup_),
            root_ + QStringLiteral("/bin/weston-terminal"));
  // not installed: the id
  EXPECT_EQ(TaskOfAppId(QStringLiteral("org.freedesktop.weston.flower"), lookup_),
            QStringLiteral("org.freedesktop.weston.flower"));
}

// The program of a process: its executable, or for an interpreter the script it runs as a user
// would name it, taken in the process's working folder; the interpreter itself when it runs no
// file.
TEST_F(AppIdTask, ProgramOfInterpretedProcesses) {
  const QString app = root_ + QStringLiteral("/share/tool");
  QFile::link(app + QStringLiteral("/tool.py"), app + QStringLiteral("/link.py"));
  const QString tool = app + QStringLiteral("/tool.py");
  const QString python = QStringLiteral("/usr/bin/python3.11");
  const QString java = QStringLiteral("/usr/lib/jvm/java-17/bin/java");
  struct Case {
    QString executable;
    QStringList arguments;
    QString program;
    QString folder = QString();
  };
  auto words = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
  const std::vector<Case> cases = {
      {python, words("python3 tool.py --x"), tool, app},
      {python, words("python3 -u -W ignore ./tool.py"), tool, app},
      {python, words("python3 -uWignore -X dev tool.py"), tool, app},
      {python, words("python3 link.py"), tool, app},
      {python, {QStringLiteral("python3"), tool}, tool},
      {python, words("python3 gone.py"), app + QStringLiteral("/gone.py"), app},
      {python, words("python3 tool.py"), python},  // no folder to go by
      {python, words("python3"), python, app},
      {python, words("python3 -i"), python, app},
      {python,
       {QStringLiteral("python3"), QStringLiteral("-c"), QStringLiteral("import tool")},
       python,
       app},
      {python, words("python3 - tool.py"), python, app},
      {python, words("python3 -m http.server 8000"), python + QStringLiteral(" -m http.server")},
      {python, words("python3 -mhttp.server"), python + QStringLiteral(" -m http.server")},
      {python, {QStringLiteral("python3"), QStringLiteral("-m"), QStringLiteral("a\tb")}, python},
      {python, words("python3 -- tool.py"), tool, app},
      {QStringLiteral("/usr/bin/perl"), words("perl -w -I lib -Mstrict tool.py"), tool, app},
      {QStringLiteral("/usr/bin/perl"), words("perl -e print"), QStringLiteral("/usr/bin/perl"),
       app},
      {QStringLiteral("/usr/bin/ruby3.1"), words("ruby -r json -w tool.py"), tool, app},
      {QStringLiteral("/usr/bin/ruby3.1"), words("ruby -e 1"), QStringLiteral("/usr/bin/ruby3.1")},
      {QStringLiteral("/usr/bin/node"), words("node --require x --inspect tool.py"), tool, app},
      {QStringLiteral("/usr/bin/node"), words("node -e 1"), QStringLiteral("/usr/bin/node")},
      {java, words("java -Xmx1g -cp a:b -jar tool.py"), tool, app},
      {java, words("java -Dx=y -cp a.jar org.x.Main --y"), java + QStringLiteral(" org.x.Main")},
      {java, words("java -m mod/org.x.Main"), java + QStringLiteral(" -m mod/org.x.Main")},
      {java, words("java @options"), java},
      {QStringLiteral("/usr/bin/bash"), words("bash tool.py"), tool, app},
      {QStringLiteral("/usr/bin/bash"), words("bash -o posix --norc tool.py"), tool, app},
      {QStringLiteral("/usr/bin/dash"), words("sh -e tool.py"), tool, app},
      {QStringLiteral("/usr/bin/bash"), words("-bash"), QStringLiteral("/usr/bin/bash"), app},
      {QStringLiteral("/usr/bin/dash"), words("sh -c tool.py"), QStringLiteral("/usr/bin/dash"),
       app},
      {QStringLiteral("/usr/bin/bash"), words("bash -s tool.py"), QStringLiteral("/usr/bin/bash"),
       app},
      // not an interpreter: its arguments do not matter
      {QStringLiteral("/usr/bin/vim"), words("vim tool.py"), QStringLiteral("/usr/bin/vim"), app},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::ProcessProgram(c.executable, c.arguments, c.folder).toStdString(),
              c.program.toStdString())
        << qPrintable(c.arguments.join(u' '));
}

}  // namespace
