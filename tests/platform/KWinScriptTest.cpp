#include "platform/linux/kwin/KWinScript.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::kwin::ForegroundReports;
using Window = ForegroundReports::Window;

// The gaps KWin reports between two windows do not count as "nothing in front", but a window
// without a pid does; a title change is the same window under a new title; a window that
// closes leaves nothing in front.
TEST(KWinReports, FollowsTheScript) {
  enum Kind { Activated, Closed, Forget };
  struct Step {
    const char* name;
    Kind kind;
    const char* pid;
    const char* resourceClass;
    const char* caption;
    bool known;
    Window active;
  };
  const Window clock{77, QStringLiteral("xclock"), QStringLiteral("xclock")};
  const Window clockRenamed{77, QStringLiteral("xclock"), QStringLiteral("12:00")};
  const Window xlogo{0, QStringLiteral("xlogo"), QStringLiteral("xlogo")};
  const Window terminal{4242, QStringLiteral("org.kde.konsole"), QStringLiteral("~ : bash")};
  const std::vector<Step> steps = {
      {"the script starts with nothing in front", Activated, "0", "", "", true, {}},
      {"a window", Activated, "77", "xclock", "xclock", true, clock},
      {"a gap between two windows", Activated, "0", "", "", true, clock},
      {"a new title", Activated, "77", "xclock", "12:00", true, clockRenamed},
      {"no pid at all", Activated, "", "", "", true, clockRenamed},
      {"no number", Activated, "abc", "", "", true, clockRenamed},
      {"a negative pid", Activated, "-3", "", "", true, clockRenamed},
      {"another window", Activated, " 4242 ", "org.kde.konsole", "~ : bash", true, terminal},
      {"a window in the back closes", Closed, "77", "", "", true, terminal},
      {"the window in front closes", Closed, "4242", "", "", true, {}},
      {"a gap after it", Activated, "0", "", "", true, {}},
      {"the next window", Activated, "77", "xclock", "xclock", true, clock},
      {"an X client that does not state its pid", Activated, "0", "xlogo", "xlogo", true, xlogo},
      {"a gap after it", Activated, "0", "", "", true, xlogo},
      {"KWin starts anew", Forget, "", "", "", false, {}},
  };
  ForegroundReports reports;
  EXPECT_FALSE(reports.Known()) << "before any report";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const QString pid = QString::fromUtf8(s.pid);
    if (s.kind == Activated)
      reports.Activated(pid, QString::fromUtf8(s.resourceClass), QString::fromUtf8(s.caption));
    else if (s.kind == Closed)
      reports.Closed(pid);
    else
      reports.Forget();
    EXPECT_EQ(reports.Known(), s.known);
    EXPECT_EQ(reports.Active().pid, s.active.pid);
    EXPECT_EQ(reports.Active().resourceClass, s.active.resourceClass);
    EXPECT_EQ(reports.Active().caption, s.active.caption);
  }
}

// The script, run in a stand-in of KWin 5's workspace and of KWin 6's, calls the tracker back
// with the window in front and its titles, passes over a window in the back, says when the
// window in front closes, and leaves no handler behind on a window it no longer follows.
TEST(KWinScript, CallsBackOnKWin5And6) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  ASSERT_FALSE(node.isEmpty()) << "node (Debian's nodejs) runs the script here";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile script(dir.filePath(QStringLiteral("horalog-kwin.js")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(platform::kwin::ForegroundScript(QStringLiteral(":1.7\"\\")).toUtf8());
  script.close();

  const QString call =
      QStringLiteral(":1.7\"\\\t/KWinForeground\torg.brannoc.Horalog.KWinForeground\t");
  const QStringList expected = {
      QStringLiteral("- start with the terminal in front"),
      call + QStringLiteral("Window\t4242\torg.kde.konsole\t~ : bash"),
      QStringLiteral("- nothing for a moment"),
      call + QStringLiteral("Window\t0\t\t"),
      QStringLiteral("- the clock"),
      call + QStringLiteral("Window\t77\txclock\txclock"),
      QStringLiteral("- the terminal's title, in the back"),
      QStringLiteral("- the clock's title"),
      call + QStringLiteral("Window\t77\txclock\tclock \"\u00e9\""),
      QStringLiteral("- the clock again"),
      call + QStringLiteral("Window\t77\txclock\tclock \"\u00e9\""),
      QStringLiteral("- a window without a class"),
      call + QStringLiteral("Window\t99\t\t"),
      QStringLiteral("- the terminal closes in the back"),
      QStringLiteral("- the window in front closes"),
      call + QStringLiteral("Closed\t99"),
      QStringLiteral("- the clock after it"),
      call + QStringLiteral("Window\t77\txclock\tclock \"\u00e9\""),
      QStringLiteral("- an X client that does not state its pid"),
      call + QStringLiteral("Window\t0\txlogo\txlogo"),
      QStringLiteral("listeners: terminal 0, clock 0, nameless 0"),
  };
  for (const char* version : {"5", "6"}) {
    SCOPED_TRACE(std::string("KWin ") + version);
    QProcess run;
    run.start(node, {QStringLiteral(HORALOG_KWIN_HARNESS), script.fileName(),
                     QString::fromLatin1(version)});
    ASSERT_TRUE(run.waitForFinished(20000));
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    ASSERT_EQ(run.exitCode(), 0) << errors.toStdString();
    const QStringList got =
        QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  }
}

}  // namespace
