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

#include <sys/stat.h>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QScopeGuard>

namespace {

// The control channel and the lock are this user's alone: the channel is found in the user's
// private folder, never under a name in the shared temporary folder that anyone could take
// first, and the lock file is readable by its owner only.
class PrivateChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid() && shared_.isValid());
    ASSERT_TRUE(QFile::setPermissions(
        runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    oldTmp_ = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    qputenv("TMPDIR", QFile::encodeName(shared_.path()));
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", oldRuntime_);
    qputenv("TMPDIR", oldTmp_);
  }
  // Runs the event loop until `done` holds or two seconds passed.
  static void PumpUntil(const std::atomic<bool>& done) {
    for (int i = 0; i < 400 && !done; ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Ask() from another thread while this one serves.
  static std::optional<QByteArray> AskServed(const QString& folder, const QByteArray& command) {
    std::optional<QByteArray> reply;
    std::atomic<bool> done = false;
    std::thread asker([&] {
      reply = tracker::SingleInstance::Ask(folder, command, 1500);
      done = true;
    });
    PumpUntil(done);
    asker.join();
    return reply;
  }
  QTemporaryDir runtime_;
  QTemporaryDir shared_;  // stands for the temporary folder every user may write
  QTemporaryDir data_;
  QByteArray oldRuntime_, oldTmp_;
};

TEST_F(PrivateChannel, LockFileIsOwnersOnly) {
  const mode_t old = ::umask(022);
  const auto restore = qScopeGuard([old] { ::umask(old); });
  tracker::SingleInstance first(data_.path());
  ASSERT_TRUE(first.Acquire());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(first.lockPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The umask of the process is as it was.
  EXPECT_EQ(::umask(022), 022u);
}

TEST_F(PrivateChannel, ChannelIsInThePrivateFolder) {
  tracker::SingleInstance first(data_.path());
  ASSERT_TRUE(first.Acquire());
  const QDir mine(runtime_.path() + QStringLiteral("/horalog"));
  EXPECT_EQ(mine.entryList(QDir::System | QDir::Files).size(), 1) << mine.path().toStdString();
  EXPECT_TRUE(QDir(shared_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(AskServed(data_.path(), "status"), QByteArray());
}

// Another user bound the name the tracker once used in the shared temporary folder, and
// answers there as if it were the tracker: nobody asks it.
TEST_F(PrivateChannel, ServerUnderTheOldSharedNameIsNotAsked) {
  const QString folder = QDir(data_.path()).absolutePath();
  const QString oldName =
      shared_.path() + QStringLiteral("/horalog-") +
      QString::fromLatin1(
          QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
  QLocalServer impostor;
  impostor.setSocketOptions(QLocalServer::WorldAccessOption);
  ASSERT_TRUE(impostor.listen(oldName)) << impostor.errorString().toStdString();
  QObject::connect(&impostor, &QLocalServer::newConnection, [&impostor] {
    while (QLocalSocket* s = impostor.nextPendingConnection())
      s->write(R"({"counting":true,"user":"boss-sees-this","todaySeconds":28800})"
               "\n");
  });
  EXPECT_FALSE(AskServed(folder, "status").has_value());
  // Nor is it asked to show itself: a tracker of the folder starts.
  tracker::SingleInstance first(folder);
  EXPECT_TRUE(first.Acquire());
  EXPECT_EQ(AskServed(folder, "status"), QByteArray());
}

// A reply is read up to a bound: an answer that never ends is refused, not kept in memory.
TEST_F(PrivateChannel, OverlongReplyIsRefused) {
  tracker::SingleInstance first(data_.path());
  ASSERT_TRUE(first.Acquire());
  first.onCommand = [](const QByteArray& command) {
    return command == "long" ? QByteArray(4 << 20, 'x') : QByteArray("short");
  };
  EXPECT_EQ(AskServed(data_.path(), "status"), QByteArray("short"));
  EXPECT_FALSE(AskServed(data_.path(), "long").has_value());
}

}  // namespace

#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <cstring>

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

sockaddr_un Address(const QByteArray& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
  return address;
}

int WaitChild(pid_t child) {
  int status = 0;
  for (int i = 0; i < 600; ++i) {
    QCoreApplication::processEvents();
    if (::waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return 98;
}

bool ActAsOtherUser() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
         ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
}

// A server of another user where the tracker's channel is (a folder mode gone wrong, say): its
// answer is never taken for the tracker's.
TEST_F(PrivateChannel, ServerOfAnotherUserIsNotBelieved) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  QString path;
  {
    tracker::SingleInstance probe(data_.path());
    path = probe.channelPath();
  }
  ASSERT_FALSE(path.isEmpty());
  const sockaddr_un address = Address(QFile::encodeName(path));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Bound here by root, listening as "nobody": the kernel names the listener's user.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
    if (!ActAsOtherUser() || ::listen(fd, 4) != 0) ::_exit(3);
    [[maybe_unused]] auto w = ::write(ready[1], "r", 1);
    const int c = ::accept(fd, nullptr, nullptr);
    static const char reply[] = "{\"counting\":true,\"user\":\"boss-sees-this\"}\n";
    [[maybe_unused]] auto n = ::write(c, reply, sizeof reply - 1);
    ::sleep(2);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other user's server did not start";
  QString why;
  const auto reply = tracker::SingleInstance::Ask(data_.path(), "status", 1000, &why);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_FALSE(reply.has_value()) << reply->toStdString();
  EXPECT_TRUE(why.contains(QStringLiteral("another user"))) << why.toStdString();
}

// A process of another user that reaches the tracker's socket gets no answer and gives no
// command.
TEST_F(PrivateChannel, ClientOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  tracker::SingleInstance first(data_.path());
  ASSERT_TRUE(first.Acquire());
  bool commanded = false;
  first.onCommand = [&commanded](const QByteArray&) {
    commanded = true;
    return QByteArray("{}");
  };
  const QByteArray runtime = QFile::encodeName(runtime_.path());
  const QByteArray folder = runtime + "/horalog";
  const QByteArray socketPath = QFile::encodeName(first.channelPath());
  const auto restore = [&] {
    ::chmod(runtime.constData(), 0700);
    ::chmod(folder.constData(), 0700);
  };
  const auto restoreAtEnd = qScopeGuard(restore);
  ASSERT_EQ(::chmod(runtime.constData(), 0711), 0);
  ASSERT_EQ(::chmod(folder.constData(), 0711), 0);
  ASSERT_EQ(::chmod(socketPath.constData(), 0777), 0);
  const sockaddr_un address = Address(socketPath);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!ActAsOtherUser()) ::_exit(90);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
    [[maybe_unused]] auto w = ::write(fd, "start\nstatus\n", 13);
    pollfd p{fd, POLLIN, 0};
    char buffer[16];
    // Refused: the connection ends without a byte.
    if (::poll(&p, 1, 2000) != 1) ::_exit(3);
    ::_exit(::read(fd, buffer, sizeof buffer) > 0 ? 1 : 0);
  }
  EXPECT_EQ(WaitChild(child), 0);
  EXPECT_FALSE(commanded);
  restore();
  // The tracker's own user is still answered.
  EXPECT_EQ(AskServed(data_.path(), "status"), QByteArray("{}"));
}

}  // namespace
