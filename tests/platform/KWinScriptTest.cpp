#include "platform/linux/kwin/KWinScript.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::kwin::ForegroundReports;
using Window = ForegroundReports::Window;

// An empty report is a gap between two windows while it lasts less than the grace, and
// nothing in front from the moment it came once it lasts longer (an empty virtual desktop); a
// window without a pid is a window; a title change is the same window under a new title; a
// window that closes leaves nothing in front.
TEST(KWinReports, FollowsTheScript) {
  enum Kind { Activated, Closed, Forget, Look };
  struct Step {
    const char* name;
    int atMs;
    Kind kind;
    const char* pid;
    const char* resourceClass;
    const char* caption;
    bool known;
    Window active;
    int sinceMs;  // when the active window (or none) came to the front
  };
  const Window clock{77, QStringLiteral("xclock"), QStringLiteral("xclock")};
  const Window clockRenamed{77, QStringLiteral("xclock"), QStringLiteral("12:00")};
  const Window xlogo{0, QStringLiteral("xlogo"), QStringLiteral("xlogo")};
  const Window terminal{4242, QStringLiteral("org.kde.konsole"), QStringLiteral("~ : bash")};
  const int grace = int(ForegroundReports::kEmptyGrace.count());
  const std::vector<Step> steps = {
      {"the script starts with nothing in front", 0, Activated, "0", "", "", true, {}, 0},
      {"a window", 100, Activated, "77", "xclock", "xclock", true, clock, 100},
      {"a gap between two windows", 200, Activated, "0", "", "", true, clock, 100},
      {"a new title after the gap", 250, Activated, "77", "xclock", "12:00", true, clockRenamed,
       100},
      {"no pid at all", 300, Activated, "", "", "", true, clockRenamed, 100},
      {"no number", 400, Activated, "abc", "", "", true, clockRenamed, 100},
      {"just within the grace", 300 + grace - 1, Look, "", "", "", true, clockRenamed, 100},
      {"nothing in front once the grace is over", 300 + grace, Look, "", "", "", true, {}, 300},
      {"a negative pid", 2000, Activated, "-3", "", "", true, {}, 300},
      {"another window", 2100, Activated, " 4242 ", "org.kde.konsole", "~ : bash", true, terminal,
       2100},
      {"a window in the back closes", 2200, Closed, "77", "", "", true, terminal, 2100},
      {"the window in front closes", 2300, Closed, "4242", "", "", true, {}, 2300},
      {"a gap after it", 2400, Activated, "0", "", "", true, {}, 2300},
      {"the next window", 2500, Activated, "77", "xclock", "xclock", true, clock, 2500},
      {"KWin says nothing is in front", 2600, Activated, "0", "", "", true, clock, 2500},
      {"and then that the window closed", 2700, Closed, "77", "", "", true, {}, 2600},
      {"an X client that does not state its pid", 2800, Activated, "0", "xlogo", "xlogo", true,
       xlogo, 2800},
      {"a gap after it", 2900, Activated, "0", "", "", true, xlogo, 2800},
      {"the same window again within the grace", 3000, Activated, "0", "xlogo", "xlogo", true,
       xlogo, 2800},
      {"an empty desktop", 3100, Activated, "0", "", "", true, xlogo, 2800},
      {"seen later", 5000, Look, "", "", "", true, {}, 3100},
      {"the same window again after nothing", 5100, Activated, "0", "xlogo", "xlogo", true, xlogo,
       5100},
      {"KWin starts anew", 5200, Forget, "", "", "", false, {}, 5100},
  };
  const auto base = ForegroundReports::Clock::now();
  const auto at = [&](int ms) { return base + std::chrono::milliseconds(ms); };
  ForegroundReports reports;
  EXPECT_FALSE(reports.Known()) << "before any report";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const QString pid = QString::fromUtf8(s.pid);
    if (s.kind == Activated)
      reports.Activated(pid, QString::fromUtf8(s.resourceClass), QString::fromUtf8(s.caption),
                        at(s.atMs));
    else if (s.kind == Closed)
      reports.Closed(pid, at(s.atMs));
    else if (s.kind == Forget)
      reports.Forget();
    EXPECT_EQ(reports.Known(), s.known);
    const Window active = reports.Active(at(s.atMs));
    EXPECT_EQ(active.pid, s.active.pid);
    EXPECT_EQ(active.resourceClass, s.active.resourceClass);
    EXPECT_EQ(active.caption, s.active.caption);
    if (s.kind != Forget) {
      EXPECT_EQ(reports.ActiveSince(at(s.atMs)) - base, std::chrono::milliseconds(s.sinceMs));
    }
  }
}

// Each data folder gets a script name and file of its own, the same at every start.
TEST(KWinReports, NamesPerDataFolder) {
  const auto a = platform::kwin::NamesFor(QStringLiteral("/home/anna/.local/share/Horalog"));
  const auto again = platform::kwin::NamesFor(QStringLiteral("/home/anna/.local/share/Horalog"));
  const auto b = platform::kwin::NamesFor(QStringLiteral("/media/stick/horalog"));
  EXPECT_EQ(a.script, again.script);
  EXPECT_EQ(a.file, again.file);
  EXPECT_NE(a.script, b.script);
  EXPECT_NE(a.file, b.file);
  EXPECT_TRUE(a.script.startsWith(QStringLiteral("horalog-foreground-")));
  EXPECT_TRUE(a.file.endsWith(QStringLiteral(".js")));
  EXPECT_FALSE(a.file.contains(u'/'));
}

// Runs the script in the harness (a stand-in of KWin's workspace) and gives its lines.
class KWinScript : public ::testing::Test {
 protected:
  void SetUp() override {
    node_ = QStandardPaths::findExecutable(QStringLiteral("node"));
    ASSERT_FALSE(node_.isEmpty()) << "node (Debian's nodejs) runs the script here";
    ASSERT_TRUE(dir_.isValid());
    QFile script(dir_.filePath(QStringLiteral("horalog-kwin.js")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(platform::kwin::ForegroundScript(QStringLiteral(":1.7\"\\")).toUtf8());
    file_ = script.fileName();
  }
  QStringList Run(const char* version, const char* mode = "") {
    QProcess run;
    run.start(node_, {QStringLiteral(HORALOG_KWIN_HARNESS), file_, QString::fromLatin1(version),
                      QString::fromLatin1(mode)});
    EXPECT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    return QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
  QString node_;
  QTemporaryDir dir_;
  QString file_;
};

// On KWin 5 and 6 the script calls the tracker back with the window in front and its titles
// (one a second at most, the last one after the second), passes over a window in the back,
// says when the window last told goes away, goes on telling after a window that KWin
// destroyed before it said so, and leaves no handler behind on a window it no longer follows.
TEST_F(KWinScript, CallsBackOnKWin5And6) {
  const QString call =
      QStringLiteral(":1.7\"\\\t/KWinForeground\torg.brannoc.Horalog.KWinForeground\t");
  const QString clock = call + QStringLiteral("Window\t77\txclock\t");
  const QString nameless = call + QStringLiteral("Window\t99\t\t");
  const QStringList expected = {
      QStringLiteral("- start with the terminal in front"),
      call + QStringLiteral("Window\t4242\torg.kde.konsole\t~ : bash"),
      QStringLiteral("- nothing for a moment"),
      call + QStringLiteral("Window\t0\t\t"),
      QStringLiteral("- the terminal's title, no longer in front"),
      QStringLiteral("- the clock"),
      clock + QStringLiteral("xclock"),
      QStringLiteral("- the terminal's title, in the back"),
      QStringLiteral("- the clock's title right after"),
      QStringLiteral("- a second later"),
      clock + QStringLiteral("clock \"\u00e9\""),
      QStringLiteral("- the clock's title"),
      QStringLiteral("- again within the second"),
      QStringLiteral("- and again"),
      QStringLiteral("- the rest of the second"),
      clock + QStringLiteral("12:02"),
      QStringLiteral("- the clock's title, half a second later"),
      QStringLiteral("- another window first"),
      nameless,
      QStringLiteral("- the rest of the second"),
      QStringLiteral("- the clock again"),
      clock + QStringLiteral("12:03"),
      QStringLiteral("- a window without a class"),
      nameless,
      QStringLiteral("- the terminal closes in the back"),
      QStringLiteral("- the window in front closes"),
      call + QStringLiteral("Closed\t99"),
      QStringLiteral("- the clock after it"),
      clock + QStringLiteral("12:03"),
      QStringLiteral("- nothing in front as the clock closes"),
      call + QStringLiteral("Window\t0\t\t"),
      QStringLiteral("- the clock is destroyed"),
      call + QStringLiteral("Closed\t77"),
      QStringLiteral("- the terminal"),
      call + QStringLiteral("Window\t4242\torg.kde.konsole\tvim"),
      QStringLiteral("- the terminal is destroyed while in front"),
      call + QStringLiteral("Closed\t4242"),
      QStringLiteral("- an X client that does not state its pid"),
      call + QStringLiteral("Window\t0\txlogo\txlogo"),
      QStringLiteral("listeners: terminal 0, nameless 0"),
  };
  for (const char* version : {"5", "6"}) {
    SCOPED_TRACE(std::string("KWin ") + version);
    EXPECT_EQ(Run(version).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  }
}

// A title that changes every 10 ms is told about once a second, and the last one is told in
// the end; a KWin without timers still sends no more than that.
TEST_F(KWinScript, TitlesAtMostOnceASecond) {
  struct Case {
    const char* version;
    const char* mode;
    const char* lastTitle;  // nullptr: any
  };
  for (const Case& c : {Case{"5", "flood", "~ 499"}, Case{"6", "flood", "~ 499"},
                        Case{"5", "floodnotimer", nullptr}}) {
    SCOPED_TRACE(std::string("KWin ") + c.version + " " + c.mode);
    const QStringList lines = Run(c.version, c.mode);
    ASSERT_GE(lines.size(), 2) << lines.join(u'\n').toStdString();
    const QStringList counts = lines[0].section(u':', 1).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(counts.size(), 5) << lines[0].toStdString();
    for (const QString& n : counts) EXPECT_LE(n.toInt(), 2) << lines[0].toStdString();
    if (c.lastTitle) {
      EXPECT_EQ(lines[1], QStringLiteral("last title: ") + QString::fromUtf8(c.lastTitle));
    }
    EXPECT_EQ(lines.size(), 2) << "errors: " << lines.join(u'\n').toStdString();
  }
}

}  // namespace
