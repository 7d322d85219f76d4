#include "tracker/SingleInstance.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// A lock that no running tracker answers for does not keep the tracker from starting, also
// when it is empty or names a process id that now belongs to someone else; a tracker that
// runs is asked to show itself and the second start ends.
TEST(SingleInstance, StaleLocksAreTakenOver) {
  struct Case {
    const char* name;
    QByteArray content;
  };
  const QByteArray ownPid = QByteArray::number(qint64(::getpid())) + "\nhoralog\n\n";
  for (const Case& c : {Case{"empty", QByteArray()}, Case{"own pid", ownPid},
                        Case{"garbage", QByteArray("not a lock")},
                        Case{"dead pid", QByteArray("999999\nhoralog\n\n")}}) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    QFile lock(dir.filePath(QStringLiteral(".horalog.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(c.content);
    lock.close();
    tracker::SingleInstance first(dir.path());
    EXPECT_TRUE(first.Acquire());
  }
}

TEST(SingleInstance, RunningTrackerIsAskedToShow) {
  QTemporaryDir dir;
  tracker::SingleInstance first(dir.path());
  ASSERT_TRUE(first.Acquire());
  int shown = 0;
  QObject::connect(&first, &tracker::SingleInstance::showRequested, [&shown] { ++shown; });
  tracker::SingleInstance second(dir.path());
  EXPECT_FALSE(second.Acquire());
  EXPECT_TRUE(second.answered());
  for (int i = 0; i < 50 && shown == 0; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

// Another process's command reaches the running tracker and its one-line answer comes back;
// a folder without a tracker gives no answer.
TEST(SingleInstance, CommandsAreAnswered) {
  QTemporaryDir dir;
  tracker::SingleInstance first(dir.path());
  ASSERT_TRUE(first.Acquire());
  first.onCommand = [](const QByteArray& command) { return "did " + command; };
  std::optional<QByteArray> reply;
  std::atomic<bool> done = false;
  std::thread asker([&] {
    reply = tracker::SingleInstance::Ask(dir.path(), "status");
    done = true;
  });
  for (int i = 0; i < 400 && !done; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  asker.join();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, QByteArray("did status"));

  QTemporaryDir other;
  EXPECT_FALSE(tracker::SingleInstance::Ask(other.path(), "status", 300).has_value());
}

}  // namespace
