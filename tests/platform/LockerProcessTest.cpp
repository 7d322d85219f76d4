#include "platform/linux/proc/LockerProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::LockerProcess;

// A process table of its own: a folder per process with its command name, and the kernel's
// loadavg with the last process id handed out.
class LockerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (int pid = 100; pid < 400; ++pid) Start(pid, "bash");
  }
  void Start(int pid, const char* command) {
    const QString folder = dir_.filePath(QString::number(pid));
    QDir().mkpath(folder);
    Write(folder + QStringLiteral("/comm"), QByteArray(command) + '\n');
    last_ = std::max(last_, pid);
    Write(dir_.filePath(QStringLiteral("loadavg")),
          "0.10 0.20 0.30 1/" + QByteArray::number(pid) + ' ' + QByteArray::number(last_) + '\n');
  }
  void Exec(int pid, const char* command) {
    Write(dir_.filePath(QString::number(pid)) + QStringLiteral("/comm"),
          QByteArray(command) + '\n');
  }
  void End(int pid) { QDir(dir_.filePath(QString::number(pid))).removeRecursively(); }
  static void Write(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
  }
  // The command names read by one look.
  std::size_t ReadsOfLook(LockerProcess& locker, bool* running = nullptr) {
    const std::size_t before = locker.commandsRead();
    const bool r = locker.Look();
    if (running) *running = r;
    return locker.commandsRead() - before;
  }

  QTemporaryDir dir_;
  int last_ = 0;
};

TEST_F(LockerProcessTest, NamesOfLockers) {
  for (const char* name : {"swaylock", "hyprlock", "waylock", "gtklock"})
    EXPECT_TRUE(LockerProcess::IsLocker(name)) << name;
  for (const char* name : {"swaylock-fancy", "sway", "", "lock"})
    EXPECT_FALSE(LockerProcess::IsLocker(name)) << name;
}

// A look reads no process it has settled on: with none started, it reads nothing however
// many run; a new one is read (twice: it may still turn into a locker).
TEST_F(LockerProcessTest, OnlyNewProcessesAreRead) {
  LockerProcess locker(dir_.path().toStdString());
  bool running = true;
  EXPECT_EQ(ReadsOfLook(locker, &running), 300u);
  EXPECT_FALSE(running);
  EXPECT_EQ(ReadsOfLook(locker), 300u);  // each is read once more after its first look
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadsOfLook(locker, &running), 0u) << i;
  EXPECT_FALSE(running);

  Start(500, "sh");
  EXPECT_EQ(ReadsOfLook(locker), 1u);
  // The shell runs the locker in its own process, after the first look.
  Exec(500, "swaylock");
  EXPECT_EQ(ReadsOfLook(locker, &running), 1u);
  EXPECT_TRUE(running);
  // While it runs, only it is read.
  Start(501, "bash");
  EXPECT_EQ(ReadsOfLook(locker, &running), 1u);
  EXPECT_TRUE(running);

  End(500);
  EXPECT_FALSE(locker.Look());
  EXPECT_EQ(ReadsOfLook(locker), 1u);  // the new bash, settled now
  EXPECT_EQ(ReadsOfLook(locker), 0u);

  // A locker started among hundreds of settled processes is found at once.
  Start(600, "hyprlock");
  EXPECT_TRUE(locker.Look());
}

// A look that follows a few new processes reads them by their numbers: the table is listed
// only where the numbers say nothing (at the first look, after a jump or a wrap of the numbers,
// when the locker ends), so that a look costs the same however many processes run.
TEST_F(LockerProcessTest, NewProcessesAreReadByTheirNumbers) {
  LockerProcess locker(dir_.path().toStdString());
  ReadsOfLook(locker);
  ReadsOfLook(locker);
  EXPECT_EQ(locker.listings(), 1u);
  // Numbers handed out to processes gone already, or to threads of another user's process,
  // read as nothing.
  last_ = 410;
  Start(405, "sh");
  bool running = true;
  EXPECT_EQ(ReadsOfLook(locker, &running), 1u);
  EXPECT_FALSE(running);
  Exec(405, "swaylock");
  EXPECT_TRUE(locker.Look());
  EXPECT_EQ(locker.listings(), 1u);
  // The locker gone, the table is listed once: the one read may have been a thread of it.
  End(405);
  EXPECT_FALSE(locker.Look());
  EXPECT_EQ(locker.listings(), 2u);
  Start(411, "bash");
  ReadsOfLook(locker);
  ReadsOfLook(locker);
  EXPECT_EQ(locker.listings(), 2u);
  // Thousands of numbers handed out since the last look: listing is cheaper.
  Start(9000, "waylock");
  EXPECT_TRUE(locker.Look());
  EXPECT_EQ(locker.listings(), 3u);
  // Numbers that start again from below.
  End(9000);
  locker.Look();
  last_ = 0;
  Start(50, "gtklock");
  const std::size_t before = locker.listings();
  EXPECT_TRUE(locker.Look());
  EXPECT_EQ(locker.listings(), before + 1);
}

// Without the kernel's count the table is listed at each look, but still only new processes
// are read.
TEST_F(LockerProcessTest, WithoutLastPid) {
  QFile::remove(dir_.filePath(QStringLiteral("loadavg")));
  LockerProcess locker(dir_.path().toStdString());
  ReadsOfLook(locker);
  ReadsOfLook(locker);
  EXPECT_EQ(ReadsOfLook(locker), 0u);
  QDir().mkpath(dir_.filePath(QStringLiteral("700")));
  Write(dir_.filePath(QStringLiteral("700/comm")), "waylock\n");
  EXPECT_TRUE(locker.Look());
}

TEST_F(LockerProcessTest, NoProcessTable) {
  LockerProcess locker(dir_.filePath(QStringLiteral("nothing")).toStdString());
  EXPECT_FALSE(locker.Look());
  EXPECT_FALSE(locker.Running());
}

}  // namespace
