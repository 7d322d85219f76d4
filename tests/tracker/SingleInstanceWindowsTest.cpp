#include "tracker/SingleInstance.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Runs the event loop until `done` holds or three seconds passed.
void PumpUntil(const std::atomic<bool>& done) {
  for (int i = 0; i < 600 && !done; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Ask() from another thread while this one serves.
std::optional<QByteArray> AskServed(const QString& folder, const QByteArray& command,
                                    QString* why = nullptr) {
  std::optional<QByteArray> reply;
  std::atomic<bool> done = false;
  std::thread asker([&] {
    reply = tracker::SingleInstance::Ask(folder, command, 2000, why);
    done = true;
  });
  PumpUntil(done);
  asker.join();
  return reply;
}

// The control pipe of a tracker: one tracker per data folder, its answers to the commands of
// "horalog --status" and the like, and the bounds on both sides.
TEST(ControlPipe, OneTrackerPerFolderAndItsAnswers) {
  QTemporaryDir dir;
  tracker::SingleInstance first(dir.path());
  ASSERT_TRUE(first.Acquire());
  EXPECT_TRUE(first.channelProblem().isEmpty()) << first.channelProblem().toStdString();
  EXPECT_TRUE(first.channelPath().startsWith(QStringLiteral("horalog-")));
  int shown = 0;
  QObject::connect(&first, &tracker::SingleInstance::showRequested, [&shown] { ++shown; });
  first.onCommand = [](const QByteArray& command) {
    if (command == "long") return QByteArray(4 << 20, 'x');
    return command == "status" ? QByteArray(R"({"counting":true,"user":"anna"})")
                               : "did " + command;
  };

  struct Case {
    const char* command;
    std::optional<QByteArray> reply;
  };
  for (const Case& c :
       {Case{"status", QByteArray(R"({"counting":true,"user":"anna"})")},
        Case{"start", QByteArray("did start")}, Case{"stop", QByteArray("did stop")},
        // An answer that never ends is refused, not kept in memory.
        Case{"long", std::nullopt}}) {
    SCOPED_TRACE(c.command);
    QString why;
    EXPECT_EQ(AskServed(dir.path(), c.command, &why), c.reply) << why.toStdString();
    if (!c.reply) {
      EXPECT_TRUE(why.contains(QStringLiteral("too long"))) << why.toStdString();
    }
  }

  // A second tracker of the folder, also under another spelling of its path, does not start:
  // it brings the first to the front.
  for (const QString& folder :
       {dir.path(), QDir::toNativeSeparators(dir.path()).toUpper(), dir.path().toLower()}) {
    SCOPED_TRACE(folder.toStdString());
    tracker::SingleInstance second(folder);
    EXPECT_EQ(second.channelPath(), first.channelPath());
    const int before = shown;
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.answered());
    for (int i = 0; i < 100 && shown == before; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(shown, before + 1);
  }

  // Another folder has no tracker and a pipe of its own.
  QTemporaryDir other;
  EXPECT_NE(tracker::SingleInstance(other.path()).channelPath(), first.channelPath());
  EXPECT_FALSE(tracker::SingleInstance::Ask(other.path(), "status", 300).has_value());
}

// A command that never ends is no command: the tracker hangs up instead of reading on.
TEST(ControlPipe, OverlongCommandIsRefused) {
  QTemporaryDir dir;
  tracker::SingleInstance first(dir.path());
  ASSERT_TRUE(first.Acquire());
  bool commanded = false;
  first.onCommand = [&commanded](const QByteArray&) {
    commanded = true;
    return QByteArray("{}");
  };
  std::atomic<bool> done = false;
  bool hungUp = false;
  QByteArray answer;
  std::thread sender([&] {
    QLocalSocket socket;
    socket.connectToServer(first.channelPath());
    if (socket.waitForConnected(2000)) {
      socket.write(QByteArray(tracker::SingleInstance::kMaxCommand * 4, 's'));
      socket.write("\nstatus\n");
      socket.waitForBytesWritten(2000);
      hungUp = socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(2500);
      answer = socket.readAll();
    }
    done = true;
  });
  PumpUntil(done);
  sender.join();
  EXPECT_TRUE(hungUp);
  EXPECT_FALSE(commanded);
  EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
}

// A program that took the tracker's pipe name first neither keeps the tracker from starting
// (the lock in the data folder decides) nor gets its commands; the tracker says that its
// channel is taken, and asking the squatter gives no answer that is taken for the tracker's.
TEST(ControlPipe, SquattedNameIsNoticed) {
  QTemporaryDir dir;
  const QString name = tracker::SingleInstance(dir.path()).channelPath();
  ASSERT_FALSE(name.isEmpty());
  // Anyone may connect to it and add instances of their own: a null access list.
  SECURITY_DESCRIPTOR open{};
  InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &open, FALSE};
  const std::wstring path = L"\\\\.\\pipe\\" + name.toStdWString();
  const HANDLE squatter =
      CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                       PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, &attributes);
  ASSERT_NE(squatter, INVALID_HANDLE_VALUE);

  tracker::SingleInstance first(dir.path());
  EXPECT_TRUE(first.Acquire());
  EXPECT_TRUE(first.channelProblem().contains(QStringLiteral("held by another program")))
      << first.channelProblem().toStdString();
  bool commanded = false;
  first.onCommand = [&commanded](const QByteArray&) {
    commanded = true;
    return QByteArray("{}");
  };
  EXPECT_FALSE(AskServed(dir.path(), "stop").has_value());
  EXPECT_FALSE(commanded);
  // Nor does a second tracker of the folder start while the first runs.
  tracker::SingleInstance second(dir.path());
  EXPECT_FALSE(second.Acquire());
  CloseHandle(squatter);
}

}  // namespace
