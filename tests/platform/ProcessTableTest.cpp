#include "platform/linux/proc/ProcessTable.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using platform::ProcessTable;

bool Lists(const std::vector<ProcessTable::Process>& processes, std::int64_t pid,
           const QString& path) {
  return std::any_of(processes.begin(), processes.end(), [&](const ProcessTable::Process& p) {
    return p.pid == pid && p.path == path;
  });
}

QString Program(const char* name) {
  return QFileInfo(QStandardPaths::findExecutable(QString::fromLatin1(name))).canonicalFilePath();
}

// The walk sees a process of this user with its program, and ends it on request.
TEST(ProcessTable, WalksAndEnds) {
  QProcess sleeper;
  sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(sleeper.waitForStarted());
  const std::int64_t pid = sleeper.processId();
  const QString sleep = Program("sleep");
  ProcessTable table;

  // A process the walk never saw is not ended.
  EXPECT_FALSE(table.Terminate(pid));
  EXPECT_TRUE(Lists(table.Processes(), pid, sleep));
  EXPECT_EQ(table.ProcessPath(pid), std::optional<QString>(sleep));
  EXPECT_TRUE(table.OwnedByUser(pid));
  const std::vector<QString> ours = table.ProgramsOfUser();
  EXPECT_NE(std::find(ours.begin(), ours.end(), sleep), ours.end());
  // Never the tracker itself, nor what is no process.
  EXPECT_FALSE(table.Terminate(::getpid()));
  EXPECT_FALSE(table.Terminate(0));
  EXPECT_FALSE(table.ProcessPath(0));

  EXPECT_TRUE(table.Terminate(pid));
  EXPECT_TRUE(sleeper.waitForFinished(5000));
  EXPECT_EQ(sleeper.exitStatus(), QProcess::CrashExit);
  EXPECT_FALSE(Lists(table.Processes(), pid, sleep));
}

// A process that runs another program than the walk saw (it exec'd since) is not ended: the
// pid is no longer what the user was told.
TEST(ProcessTable, EndsOnlyWhatTheWalkSaw) {
  QProcess shell;
  shell.start(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("read x; exec sleep 60")});
  ASSERT_TRUE(shell.waitForStarted());
  const std::int64_t pid = shell.processId();
  ProcessTable table;
  table.Processes();
  const std::optional<QString> before = table.ProcessPath(pid);
  ASSERT_TRUE(before);

  shell.write("go\n");
  ASSERT_TRUE(shell.waitForBytesWritten(5000));
  const QString sleep = Program("sleep");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() != sleep &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(*before, sleep);

  EXPECT_FALSE(table.Terminate(pid));
  EXPECT_EQ(shell.state(), QProcess::Running);
  // Seen anew, it is the program it runs now.
  EXPECT_TRUE(Lists(table.Processes(), pid, sleep));
  EXPECT_TRUE(table.Terminate(pid));
  EXPECT_TRUE(shell.waitForFinished(5000));
}

}  // namespace
