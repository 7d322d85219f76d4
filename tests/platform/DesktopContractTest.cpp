// What the tracker relies on of every desktop backend, asked through platform::Desktop alone
// and run over the fake that the model and window tests script and over the real backend of
// this system (on an X server of the test's own). A world stands for what surrounds each
// backend: for the real one, windows and processes of the system; for the fake, the same facts
// set where a test sets them. When the fake fails a case here, the tests that use it rely on
// something the real desktop does not do.
#include "core/Error.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

QString OwnExecutable() {
  return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

// Waits up to five seconds, the event loop running, until `done` says so.
bool Within(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > 5000) return false;
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  return true;
}

// The fake desktop, told the facts that the system tells the real one.
class FakeWorld {
 public:
  static constexpr const char* kName = "fake";
  FakeWorld() {
    desktop_.ownPid = QCoreApplication::applicationPid();
    desktop_.processes = {{desktop_.ownPid, OwnExecutable()}};
  }
  platform::Desktop& desktop() { return desktop_; }
  // A window titled `title` of a program started for the test is made the active one; the
  // pid of that program.
  std::int64_t ActivateWindow(const QString& title) {
    const std::int64_t pid = Add(QStringLiteral("/usr/bin/contract-window"));
    desktop_.foreground = {pid, title};
    return pid;
  }
  // A process of ours, started for the test, and whether it still runs.
  std::int64_t StartChild() { return Add(QStringLiteral("/usr/bin/sleep")); }
  bool Running(std::int64_t pid) {
    for (const auto& p : desktop_.processes)
      if (p.pid == pid) return true;
    return false;
  }
  bool Ended(std::int64_t pid) { return !Running(pid); }
  // A process of another user: one that the walk does not list, as the system's walk lists
  // no other user's process to a user who is not root.
  std::optional<std::int64_t> OtherUsersProcess() { return nextPid_ + 1000; }
  bool OtherRunning(std::int64_t) { return true; }
  // The fake opens nothing itself: it answers as scripted.
  void FileIsMissing(const QString&) {
    desktop_.openResult = platform::Desktop::OpenResult::NotFound;
  }

 private:
  std::int64_t Add(const QString& path) {
    const std::int64_t pid = nextPid_++;
    desktop_.processes.push_back({pid, path});
    return pid;
  }
  platform::FakeDesktop desktop_;
  std::int64_t nextPid_ = 1 << 23;  // above the largest pid the kernel hands out
};

// The backend of this system on the test's X server, a session without Wayland, compositor
// or session bus: windows of e2e_xhelper made active through _NET_ACTIVE_WINDOW, as a window
// manager announces them, and processes of the system.
class SystemWorld {
 public:
  static constexpr const char* kName = "system";
  SystemWorld() {
    for (const char* name :
         {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE",
          "HORALOG_FOREGROUND", "HORALOG_IDLE", "DBUS_SESSION_BUS_ADDRESS"})
      qunsetenv(name);
    qputenv("XDG_SESSION_TYPE", "x11");
    // Xvfb now and then turns away a client that connects right as another one leaves (the
    // tracker connects once, at its start): the desktop and the test's own connection are
    // made again until they have the display.
    Within([&] {
      desktop_ = platform::CreateDesktop();
      return desktop_->CanSpy();
    });
    Within([&] {
      if (x_) xcb_disconnect(x_);
      x_ = xcb_connect(nullptr, nullptr);
      return xcb_connection_has_error(x_) == 0;
    });
  }
  ~SystemWorld() {
    SetActive(0);
    xcb_disconnect(x_);
    for (auto& [pid, process] : processes_) {
      process->kill();
      process->waitForFinished(2000);
    }
  }
  platform::Desktop& desktop() { return *desktop_; }
  std::int64_t ActivateWindow(const QString& title) {
    // A helper turned away by the server (see above) ends at once: another one is started.
    for (int attempt = 0; attempt < 5; ++attempt) {
      QProcess& helper =
          Start(qEnvironmentVariable("HORALOG_BIN") + QStringLiteral("/e2e_xhelper"), {title});
      if (!helper.waitForReadyRead(5000)) continue;
      SetActive(helper.readLine().trimmed().toUInt());
      return helper.processId();
    }
    return 0;
  }
  std::int64_t StartChild() {
    return Start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")})
        .processId();
  }
  bool Running(std::int64_t pid) {
    const auto it = processes_.find(pid);
    return it != processes_.end() && it->second->state() == QProcess::Running;
  }
  bool Ended(std::int64_t pid) {
    const auto it = processes_.find(pid);
    return it != processes_.end() &&
           (it->second->state() == QProcess::NotRunning || it->second->waitForFinished(5000));
  }
  // As root, a sleep that runs as "nobody"; else the first process of the system, which is
  // root's.
  std::optional<std::int64_t> OtherUsersProcess() {
    if (::getuid() != 0) return 1;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) return std::nullopt;
    const std::int64_t pid =
        Start(setpriv,
              {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
               QStringLiteral("--clear-groups"),
               QStandardPaths::findExecutable(QStringLiteral("sleep")), QStringLiteral("60")})
            .processId();
    // Until setpriv has become the sleep of the other user.
    if (!Within([&] {
          const auto path = desktop_->ProcessPath(pid);
          return path && QFileInfo(*path).fileName() == QStringLiteral("sleep");
        }))
      return std::nullopt;
    return pid;
  }
  bool OtherRunning(std::int64_t pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }
  void FileIsMissing(const QString&) {}

 private:
  QProcess& Start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->start(program, arguments);
    EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
    QProcess& started = *process;
    processes_[started.processId()] = std::move(process);
    return started;
  }
  // Puts a window in front the way a window manager would announce it.
  void SetActive(uint32_t window) {
    xcb_connection_t* c = x_;
    if (xcb_connection_has_error(c)) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const char* name = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (atom) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom->atom, XCB_ATOM_WINDOW, 32,
                          1, &window);
      std::free(atom);
    }
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip
  }

  std::unique_ptr<platform::Desktop> desktop_;
  xcb_connection_t* x_ = nullptr;
  std::map<std::int64_t, std::unique_ptr<QProcess>> processes_;
};

template <typename World>
class DesktopContract : public ::testing::Test {
 protected:
  platform::Desktop& desktop() { return world_.desktop(); }
  bool Walked(std::int64_t pid) {
    for (const auto& p : desktop().Processes())
      if (p.pid == pid) return true;
    return false;
  }
  World world_;
};

class WorldNames {
 public:
  template <typename World>
  static std::string GetName(int) {
    return World::kName;
  }
};

using Worlds = ::testing::Types<FakeWorld, SystemWorld>;
TYPED_TEST_SUITE(DesktopContract, Worlds, WorldNames);

// The application in front is the one whose window was made active last, with its title.
TYPED_TEST(DesktopContract, ForegroundIsTheWindowMadeActive) {
  auto& desktop = this->desktop();
  ASSERT_TRUE(desktop.CanSpy()) << "no display";
  for (const char* title : {"Editing notes", "Reading news"}) {
    SCOPED_TRACE(title);
    const std::int64_t pid = this->world_.ActivateWindow(QString::fromUtf8(title));
    ASSERT_GT(pid, 0);
    // The title may be told a moment after the window came to the front, as a real window
    // names itself when it likes.
    platform::Desktop::Foreground front;
    EXPECT_TRUE(Within([&] {
      front = desktop.ForegroundWindow();
      return front.pid == pid && front.title == QString::fromUtf8(title);
    })) << "in front: "
        << front.pid << " " << front.title.toStdString();
    EXPECT_TRUE(desktop.ForegroundVisible());
  }
}

// The walk lists the tracker's own process with its executable, which is also what the path
// of its pid says.
TYPED_TEST(DesktopContract, WalkSeesOurOwnProcess) {
  auto& desktop = this->desktop();
  const std::int64_t own = desktop.OwnPid();
  EXPECT_EQ(own, QCoreApplication::applicationPid());
  std::optional<QString> walked;
  for (const auto& p : desktop.Processes())
    if (p.pid == own) walked = p.path;
  ASSERT_TRUE(walked) << "our own process is not in the walk";
  EXPECT_EQ(*walked, OwnExecutable());
  EXPECT_EQ(desktop.ProcessPath(own), std::optional<QString>(OwnExecutable()));
}

// A process of ours that the walk saw is ended; once it has, it cannot be ended again and the
// walk no longer lists it.
TYPED_TEST(DesktopContract, TerminateEndsAProcessOfOurs) {
  auto& desktop = this->desktop();
  const std::int64_t child = this->world_.StartChild();
  ASSERT_GT(child, 0);
  ASSERT_TRUE(Within([&] { return this->Walked(child); })) << "the walk misses our child";
  EXPECT_TRUE(desktop.Terminate(child));
  EXPECT_TRUE(this->world_.Ended(child));
  EXPECT_FALSE(this->Walked(child));
  EXPECT_FALSE(desktop.Terminate(child)) << "ended a process that no longer runs";
}

// The tracker itself, no process at all, and a process of another user are never ended.
TYPED_TEST(DesktopContract, TerminateRefusesWhatIsNotOurs) {
  auto& desktop = this->desktop();
  desktop.Processes();
  EXPECT_FALSE(desktop.Terminate(desktop.OwnPid()));
  EXPECT_FALSE(desktop.Terminate(0));
  EXPECT_FALSE(desktop.Terminate(-1));
  const std::optional<std::int64_t> other = this->world_.OtherUsersProcess();
  if (!other) {
    std::printf("no process of another user here: that part skipped\n");
    return;
  }
  desktop.Processes();
  EXPECT_FALSE(desktop.Terminate(*other));
  QThread::msleep(100);
  EXPECT_TRUE(this->world_.OtherRunning(*other));
}

// The user's log-on name and the time since the last input are known.
TYPED_TEST(DesktopContract, LogOnNameAndIdleTime) {
  auto& desktop = this->desktop();
  EXPECT_FALSE(desktop.LogOnName().isEmpty());
  const std::optional<std::int64_t> idle = desktop.IdleMilliseconds();
  ASSERT_TRUE(idle) << "no idle time";
  EXPECT_GE(*idle, 0);
}

// Autostart on, then off, then off again (nothing to remove: no error), in a configuration
// folder of the test's own.
TYPED_TEST(DesktopContract, AutostartRoundTrip) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  auto& desktop = this->desktop();
  EXPECT_FALSE(desktop.Autostart());
  try {
    desktop.SetAutostart(true, OwnExecutable());
    EXPECT_TRUE(desktop.Autostart());
    desktop.SetAutostart(false, OwnExecutable());
    EXPECT_FALSE(desktop.Autostart());
    desktop.SetAutostart(false, OwnExecutable());
    EXPECT_FALSE(desktop.Autostart());
  } catch (const core::Error& e) {
    ADD_FAILURE() << e.message().toStdString();
  }
  qputenv("XDG_CONFIG_HOME", before);
}

// Opening a file that is not there says so instead of starting anything.
TYPED_TEST(DesktopContract, ShellOpenOfAMissingFileIsNotFound) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("no such document.txt"));
  this->world_.FileIsMissing(missing);
  EXPECT_EQ(this->desktop().ShellOpen(missing), platform::Desktop::OpenResult::NotFound);
}

}  // namespace
