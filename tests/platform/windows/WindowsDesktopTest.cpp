// The Windows backend on a Windows of its own (Wine in scripts/windows/test). The cases at the
// end are steps of tests/platform/windows/backend-under-wine.sh, which puts Wine's own programs
// in front and names what it expects in the environment; alone they are skipped.
#include "core/Error.h"
#include "platform/Desktop.h"
#include "platform/PrivateFolder.h"
#include "platform/windows/WindowsDesktop.h"
#include "tracker/ActiveTask.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPixmap>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <windows.h>

#include <algorithm>
#include <optional>

namespace {

using platform::Desktop;
using platform::WindowsDesktop;

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run value "Horalog" as the registry holds it; nothing when there is none.
std::optional<QString> RunValue() {
  wchar_t value[2048];
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Horalog", RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return QString::fromWCharArray(value);
}

void SetRunValue(const std::optional<QString>& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  if (value)
    RegSetValueExW(key, L"Horalog", 0, REG_SZ, reinterpret_cast<const BYTE*>(value->utf16()),
                   DWORD((value->size() + 1) * sizeof(wchar_t)));
  else
    RegDeleteValueW(key, L"Horalog");
  RegCloseKey(key);
}

QString SystemFolder() {
  wchar_t buffer[MAX_PATH];
  const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  return QString::fromWCharArray(buffer, int(n));
}

// "C:\..." as Windows names a program: a drive letter, a colon and backslashes.
bool IsWindowsPath(const QString& path) {
  return path.size() > 3 && path[0].isLetter() && path[1] == u':' && path[2] == u'\\' &&
         !path.contains(u'/');
}

std::optional<Desktop::Process> Find(const std::vector<Desktop::Process>& processes,
                                     const QString& fileName) {
  for (const Desktop::Process& p : processes)
    if (p.path.endsWith(u'\\' + fileName, Qt::CaseInsensitive)) return p;
  return std::nullopt;
}

// Starting with Windows: the Run value holds the program's whole path in quotes, in Windows's
// form whatever form it was given in, and goes again; removing what is not there is no error.
TEST(WindowsDesktopTest, RunValueWrittenQuotedAndRemoved) {
  const std::optional<QString> before = RunValue();
  WindowsDesktop desktop;
  struct Case {
    QString executable;
    QString value;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\Program Files\\Horalog\\horalog.exe"),
       QStringLiteral("\"C:\\Program Files\\Horalog\\horalog.exe\"")},
      {QStringLiteral("C:/Program Files/Horalog/horalog.exe"),
       QStringLiteral("\"C:\\Program Files\\Horalog\\horalog.exe\"")},
      {QStringLiteral("D:\\Tragbar\\Zeiterfassung f\u00fcr J\u00fcrgen\\horalog.exe"),
       QStringLiteral("\"D:\\Tragbar\\Zeiterfassung f\u00fcr J\u00fcrgen\\horalog.exe\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable.toStdString());
    desktop.SetAutostart(true, c.executable);
    EXPECT_EQ(RunValue(), c.value);
    EXPECT_TRUE(desktop.Autostart());
    desktop.SetAutostart(false, c.executable);
    EXPECT_EQ(RunValue(), std::nullopt);
    EXPECT_FALSE(desktop.Autostart());
    EXPECT_NO_THROW(desktop.SetAutostart(false, c.executable));
  }
  SetRunValue(before);
}

// Screen savers are .scr programs of the system folder, named in any case and either form of
// separator; the same name elsewhere is not one.
TEST(WindowsDesktopTest, ScreenSaverProgramsOfTheSystemFolder) {
  WindowsDesktop desktop;
  const QString system = SystemFolder();
  ASSERT_TRUE(IsWindowsPath(system)) << system.toStdString();
  struct Case {
    QString path;
    bool saver;
  };
  const Case cases[] = {
      {system + QStringLiteral("\\Bubbles.scr"), true},
      {system.toUpper() + QStringLiteral("\\MYSTIFY.SCR"), true},
      {system.toLower() + QStringLiteral("\\ribbons.Scr"), true},
      {QDir::fromNativeSeparators(system) + QStringLiteral("/Bubbles.scr"), true},
      {system + QStringLiteral("\\notepad.exe"), false},
      {system + QStringLiteral("\\sub\\Bubbles.scr"), false},
      {QStringLiteral("C:\\Users\\anna\\Bubbles.scr"), false},
      {system + QStringLiteral("\\Bubbles.scr.exe"), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desktop.IsScreenSaverProgram(c.path), c.saver) << c.path.toStdString();
}

// The walk looks for saver programs only where the system folder has one: Wine's has none, a
// saver placed there is found.
TEST(WindowsDesktopTest, SaverProgramsInstalledWhereTheSystemFolderHasOne) {
  const QDir system(QDir::fromNativeSeparators(SystemFolder()));
  const QString planted = system.filePath(QStringLiteral("horalog-test-saver.scr"));
  QFile::remove(planted);
  const bool before = !system.entryList({QStringLiteral("*.scr")}, QDir::Files).isEmpty();
  EXPECT_EQ(WindowsDesktop().ScreenSaverProgramsInstalled(), before);
  QFile saver(planted);
  ASSERT_TRUE(saver.open(QIODevice::WriteOnly)) << planted.toStdString();
  saver.close();
  EXPECT_TRUE(WindowsDesktop().ScreenSaverProgramsInstalled());
  QFile::remove(planted);
}

// The walk sees this program under its Windows path, the same one ProcessPath tells.
TEST(WindowsDesktopTest, OwnProcessInTheWalk) {
  WindowsDesktop desktop;
  const std::vector<Desktop::Process> processes = desktop.Processes();
  const auto own = std::find_if(processes.begin(), processes.end(), [&](const Desktop::Process& p) {
    return p.pid == desktop.OwnPid();
  });
  ASSERT_NE(own, processes.end());
  EXPECT_TRUE(IsWindowsPath(own->path)) << own->path.toStdString();
  EXPECT_EQ(own->path.compare(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                              Qt::CaseInsensitive),
            0)
      << own->path.toStdString();
  EXPECT_EQ(desktop.ProcessPath(desktop.OwnPid()), own->path);
  EXPECT_EQ(desktop.ProcessPath(0), std::nullopt);
  EXPECT_EQ(desktop.ProcessPath(std::int64_t(1) << 40), std::nullopt);
}

// Started by the next case as a program to end.
TEST(WindowsDesktopTest, SleepsWhenAsked) {
  const int seconds = qEnvironmentVariableIntValue("HORALOG_SLEEP_SECONDS");
  if (seconds <= 0) GTEST_SKIP() << "only as a child of TerminateOnlyWhatTheWalkSaw";
  QThread::sleep(seconds);
}

// Only a process that the last walk saw is ended, never this program itself; an ended one is
// gone, and ending it again fails.
TEST(WindowsDesktopTest, TerminateOnlyWhatTheWalkSaw) {
  WindowsDesktop desktop;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HORALOG_SLEEP_SECONDS"), QStringLiteral("60"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=WindowsDesktopTest.SleepsWhenAsked")});
  ASSERT_TRUE(child.waitForStarted(10000));
  const std::int64_t pid = child.processId();
  EXPECT_FALSE(desktop.Terminate(pid)) << "no walk has seen it";
  const std::vector<Desktop::Process> processes = desktop.Processes();
  ASSERT_TRUE(std::any_of(processes.begin(), processes.end(),
                          [&](const Desktop::Process& p) { return p.pid == pid; }));
  EXPECT_FALSE(desktop.Terminate(desktop.OwnPid()));
  EXPECT_TRUE(desktop.Terminate(pid));
  EXPECT_TRUE(child.waitForFinished(10000));
  EXPECT_FALSE(desktop.Terminate(pid)) << "already gone";
}

TEST(WindowsDesktopTest, LogOnNameAndOpening) {
  WindowsDesktop desktop;
  const QString name = desktop.LogOnName();
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(name.compare(qEnvironmentVariable("USERNAME"), Qt::CaseInsensitive), 0)
      << name.toStdString();
  EXPECT_EQ(desktop.ShellOpen(QStringLiteral("C:\\no\\such\\document.txt")),
            Desktop::OpenResult::NotFound);
  EXPECT_TRUE(desktop.IdleMilliseconds().has_value());
}

// A program's icon is the one its file holds; a file without one, or none, has none.
TEST(WindowsDesktopTest, ApplicationIcons) {
  WindowsDesktop desktop;
  const QIcon icon = desktop.ApplicationIcon(SystemFolder() + QStringLiteral("\\notepad.exe"));
  ASSERT_FALSE(icon.isNull());
  EXPECT_FALSE(icon.pixmap(16, 16).isNull());
  EXPECT_TRUE(desktop.ApplicationIcon(QStringLiteral("C:\\no\\such\\program.exe")).isNull());
  EXPECT_TRUE(desktop.ApplicationIcon(QString()).isNull());
}

// The control pipe's peer: a client of this user is let in. (Another user's cannot be shown
// under Wine, where every process runs as the one user.) The private folder is the user's own.
TEST(WindowsDesktopTest, PipePeerAndPrivateFolder) {
  QLocalServer server;
  server.setSocketOptions(QLocalServer::UserAccessOption);
  ASSERT_TRUE(
      server.listen(QStringLiteral("horalog-test-%1").arg(QCoreApplication::applicationPid())));
  QLocalSocket client;
  client.connectToServer(server.serverName());
  ASSERT_TRUE(client.waitForConnected(5000));
  ASSERT_TRUE(server.waitForNewConnection(5000));
  QLocalSocket* peer = server.nextPendingConnection();
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(platform::PeerIsThisUser(peer->socketDescriptor()));
  EXPECT_FALSE(platform::PeerIsThisUser(0));
  EXPECT_FALSE(platform::PeerIsThisUser(-1));

  const platform::PrivateFolder folder = platform::UserPrivateFolder();
  ASSERT_FALSE(folder.path.isEmpty()) << folder.problem.toStdString();
  EXPECT_TRUE(QFileInfo(folder.path).isDir());
  EXPECT_TRUE(QDir::toNativeSeparators(folder.path)
                  .startsWith(qEnvironmentVariable("LOCALAPPDATA"), Qt::CaseInsensitive))
      << folder.path.toStdString();
}

// The steps of backend-under-wine.sh.

// HORALOG_EXPECT_FOREGROUND: the program (file name) whose window is in front.
TEST(WindowsDesktopScripted, ForegroundProgram) {
  const QString expected = qEnvironmentVariable("HORALOG_EXPECT_FOREGROUND");
  if (expected.isEmpty()) GTEST_SKIP() << "a step of backend-under-wine.sh";
  WindowsDesktop desktop;
  const Desktop::Foreground front = desktop.ForegroundWindow();
  ASSERT_NE(front.pid, 0);
  const std::optional<QString> path = desktop.ProcessPath(front.pid);
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(IsWindowsPath(*path)) << path->toStdString();
  EXPECT_TRUE(path->endsWith(u'\\' + expected, Qt::CaseInsensitive)) << path->toStdString();
  // The walk names it alike.
  const std::vector<Desktop::Process> processes = desktop.Processes();
  const auto walked = std::find_if(processes.begin(), processes.end(),
                                   [&](const Desktop::Process& p) { return p.pid == front.pid; });
  ASSERT_NE(walked, processes.end());
  EXPECT_EQ(walked->path, *path);
  std::printf("in front: pid %lld, %s, \"%s\"\n", static_cast<long long>(front.pid),
              qPrintable(*path), qPrintable(front.title));
}

// HORALOG_EXPECT_IDLE_ABOVE / _BELOW: milliseconds without input.
TEST(WindowsDesktopScripted, IdleTime) {
  const QString above = qEnvironmentVariable("HORALOG_EXPECT_IDLE_ABOVE");
  const QString below = qEnvironmentVariable("HORALOG_EXPECT_IDLE_BELOW");
  if (above.isEmpty() && below.isEmpty()) GTEST_SKIP() << "a step of backend-under-wine.sh";
  WindowsDesktop desktop;
  const std::optional<std::int64_t> idle = desktop.IdleMilliseconds();
  ASSERT_TRUE(idle.has_value());
  std::printf("idle: %lld ms\n", static_cast<long long>(*idle));
  if (!above.isEmpty()) {
    EXPECT_GT(*idle, above.toLongLong());
  }
  if (!below.isEmpty()) {
    EXPECT_LT(*idle, below.toLongLong());
  }
}

// HORALOG_EXPECT_RUNNING: programs (file names, comma-separated) that the walk must see.
TEST(WindowsDesktopScripted, WalkSeesPrograms) {
  const QString expected = qEnvironmentVariable("HORALOG_EXPECT_RUNNING");
  if (expected.isEmpty()) GTEST_SKIP() << "a step of backend-under-wine.sh";
  WindowsDesktop desktop;
  const std::vector<Desktop::Process> processes = desktop.Processes();
  for (const QString& name : expected.split(u',')) {
    const std::optional<Desktop::Process> p = Find(processes, name);
    ASSERT_TRUE(p.has_value()) << name.toStdString();
    EXPECT_TRUE(IsWindowsPath(p->path)) << p->path.toStdString();
    std::printf("walk: pid %lld, %s\n", static_cast<long long>(p->pid), qPrintable(p->path));
  }
}

// HORALOG_END_PROGRAM: a program (file name) that the walk sees; restricted, the tracker's
// next walk ends it.
TEST(WindowsDesktopScripted, EndsARestrictedProgram) {
  const QString name = qEnvironmentVariable("HORALOG_END_PROGRAM");
  if (name.isEmpty()) GTEST_SKIP() << "a step of backend-under-wine.sh";
  WindowsDesktop desktop;
  const std::optional<Desktop::Process> p = Find(desktop.Processes(), name);
  ASSERT_TRUE(p.has_value()) << name.toStdString();
  tracker::ActiveTask spy(desktop);
  // The catalogue may hold it in another case than the system reports now.
  spy.SetRestrictedList(p->path.toUpper() + u';');
  spy.GetActiveTask();
  QElapsedTimer waited;
  waited.start();
  while (Find(desktop.Processes(), name) && waited.elapsed() < 5000) QThread::msleep(100);
  EXPECT_FALSE(Find(desktop.Processes(), name).has_value()) << "still running";
}

// HORALOG_SHELL_OPEN: a document that the shell opens in the program it belongs to.
TEST(WindowsDesktopScripted, OpensADocument) {
  const QString document = qEnvironmentVariable("HORALOG_SHELL_OPEN");
  if (document.isEmpty()) GTEST_SKIP() << "a step of backend-under-wine.sh";
  WindowsDesktop desktop;
  EXPECT_EQ(desktop.ShellOpen(document), Desktop::OpenResult::Ok);
}

// HORALOG_SESSION_END_FILE: waits (at most a minute) for the session to end, as
// `wineboot --end-session` ends it, and writes the file from the callback before Windows ends
// the program.
TEST(WindowsDesktopScripted, SessionEnd) {
  const QString file = qEnvironmentVariable("HORALOG_SESSION_END_FILE");
  if (file.isEmpty()) GTEST_SKIP() << "a step of backend-under-wine.sh";
  WindowsDesktop desktop;
  int calls = 0;
  desktop.WatchSessionEnd([&] {
    ++calls;
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write("saved\n");
    out.close();
    QCoreApplication::quit();
  });
  QFile ready(file + QStringLiteral(".ready"));
  ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
  ready.close();
  QTimer::singleShot(60000, qApp, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  EXPECT_EQ(calls, 1);
}

}  // namespace
