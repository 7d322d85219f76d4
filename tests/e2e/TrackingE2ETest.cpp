// The counting model with the real Linux desktop, against a real X server: windows of small
// helper programs are put in front by setting _NET_ACTIVE_WINDOW on the root window.
#include "core/Durations.h"
#include "core/FormatSettings.h"
#include "core/ProfileFile.h"
#include "platform/Desktop.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Puts a window in front the way a window manager would announce it.
void SetActiveWindow(uint32_t window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const char* name = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom->atom, XCB_ATOM_WINDOW, 32, 1,
                      &window);
  std::free(atom);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip
  xcb_disconnect(c);
}

// A helper program copied to `path`, started, with its window id.
struct Helper {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  uint32_t window = 0;
  QString path;

  // `folder`: where it runs, when not here.
  Helper(const QString& at, const QString& title, const QString& folder = QString()) : path(at) {
    QDir().mkpath(QFileInfo(at).path());
    if (!QFileInfo::exists(at)) {
      EXPECT_TRUE(
          QFile::copy(qEnvironmentVariable("HORALOG_BIN") + QStringLiteral("/e2e_xhelper"), at));
      QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!folder.isEmpty()) process->setWorkingDirectory(folder);
    process->start(at, {title});
    EXPECT_TRUE(process->waitForStarted(5000));
    EXPECT_TRUE(process->waitForReadyRead(5000));
    window = process->readLine().trimmed().toUInt();
  }
  ~Helper() {
    process->kill();
    process->waitForFinished(2000);
  }
  bool Running() const { return process->state() == QProcess::Running; }
};

class TrackingE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    ASSERT_TRUE(desktop_->CanSpy()) << "no X display";
    model_.SetStorePath(dir_.filePath(QStringLiteral("hg20work.txt")));
    model_.SetUser(QStringLiteral("e2e"));
  }
  // Real time: the 500 ms timer of the tracker, driven by hand.
  void Run(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      QThread::msleep(500);
      QCoreApplication::processEvents();
      model_.Tick();
    }
  }
  int StoredSeconds(const QString& key) const {
    const core::ProfileFile f(dir_.filePath(QStringLiteral("hg20work.txt")));
    const QString section = store::SectionName(QStringLiteral("e2e"), model_.dayDate());
    const auto v = f.Value(section, key);
    return v ? int(std::lround(*core::ParseDuration(*v) * 86400)) : -1;
  }

  QTemporaryDir dir_;
  std::unique_ptr<platform::Desktop> desktop_ = platform::CreateDesktop();
  core::SystemClock clock_;
  options::TaskCatalogue catalogue_;
  options::OptionSettings options_;
  tracker::ActiveTask spy_{*desktop_};
  tracker::CountingModel model_{clock_, catalogue_, spy_, options_, dir_.path()};
};

// Each stretch goes to the executable whose window was in front, and both enter the catalogue
// with their window titles.
TEST_F(TrackingE2E, FilesTimeUnderTheForegroundExecutable) {
  Helper editor(dir_.filePath(QStringLiteral("a/editor")), QStringLiteral("Editing notes"));
  Helper browser(dir_.filePath(QStringLiteral("b/browser")), QStringLiteral("Reading news"));
  SetActiveWindow(editor.window);
  model_.Start();
  Run(3000);
  SetActiveWindow(browser.window);
  Run(3000);
  model_.Stop();
  EXPECT_NEAR(StoredSeconds(QStringLiteral("total")), 6, 1);
  EXPECT_GE(StoredSeconds(QStringLiteral("unknown_task")), 0);
  EXPECT_LE(StoredSeconds(QStringLiteral("unknown_task")), 1);
  EXPECT_NEAR(StoredSeconds(editor.path), 2, 1);
  EXPECT_NEAR(StoredSeconds(browser.path), 3, 1);
  EXPECT_EQ(catalogue_.lines().lines(),
            QStringList({editor.path + QStringLiteral("\tEditing notes\t1"),
                         browser.path + QStringLiteral("\tReading news\t1")}));
  SetActiveWindow(0);
}

// A restricted program is ended within about a second while counting, and keeps running
// while counting is off; a program whose path is only the start of a restricted path runs on.
TEST_F(TrackingE2E, EndsRestrictedProgramsByTheirWholePath) {
  const QString game = dir_.filePath(QStringLiteral("games/game"));
  spy_.SetRestrictedList(game + QStringLiteral(";") + game + QStringLiteral("-extra;"));
  Helper idle(game, QStringLiteral("Game"));
  Run(2000);  // not counting: no walk
  EXPECT_TRUE(idle.Running());
  model_.Start();
  QElapsedTimer t;
  t.start();
  while (idle.Running() && t.elapsed() < 3000) Run(500);
  EXPECT_FALSE(idle.Running()) << "restricted program still runs";
  EXPECT_LT(t.elapsed(), 2000);

  spy_.SetRestrictedList(game + QStringLiteral("-extra;"));
  Helper prefix(game, QStringLiteral("Not a game"));
  Run(2000);
  EXPECT_TRUE(prefix.Running());
  model_.Stop();
}

// A program run by an interpreter is the script it runs, found in the interpreter's working
// folder: its time goes to the script, not to the interpreter that every such program shares,
// and restricting one script ends the interpreter running that script only.
TEST_F(TrackingE2E, FilesInterpretedProgramsUnderTheirScripts) {
  // The helper under an interpreter's name, told a script's name as a python would be.
  const QString python = dir_.filePath(QStringLiteral("bin/python3"));
  const QString tools = dir_.filePath(QStringLiteral("tools"));
  QDir().mkpath(tools);
  for (const char* script : {"notes.py", "game.py"}) {
    QFile f(tools + u'/' + QLatin1String(script));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString notesPath = QFileInfo(tools + QStringLiteral("/notes.py")).canonicalFilePath();
  const QString gamePath = QFileInfo(tools + QStringLiteral("/game.py")).canonicalFilePath();
  Helper notes(python, QStringLiteral("notes.py"), tools);
  SetActiveWindow(notes.window);
  model_.Start();
  Run(3000);
  model_.Stop();
  EXPECT_NEAR(StoredSeconds(notesPath), 3, 1);
  EXPECT_EQ(StoredSeconds(QFileInfo(python).canonicalFilePath()), -1);
  EXPECT_EQ(StoredSeconds(python), -1);

  spy_.SetRestrictedList(gamePath + u';');
  Helper game(python, QStringLiteral("game.py"), tools);
  model_.Start();
  QElapsedTimer t;
  t.start();
  while (game.Running() && t.elapsed() < 3000) Run(500);
  EXPECT_FALSE(game.Running()) << "the restricted script still runs";
  EXPECT_TRUE(notes.Running());
  model_.Stop();
  SetActiveWindow(0);
}

// The X server's screen saver is noticed by the walk while the search is armed, also when it
// comes on and goes off between two walks.
TEST_F(TrackingE2E, NoticesTheScreenSaver) {
  spy_.ArmSaverSearch();
  spy_.GetActiveTask();
  EXPECT_FALSE(spy_.ScreenSaverRunning());
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("activate")}),
      0);
  spy_.GetActiveTask();
  EXPECT_TRUE(spy_.ScreenSaverRunning());
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("reset")}), 0);
  spy_.GetActiveTask();
  EXPECT_FALSE(spy_.ScreenSaverRunning());
}

}  // namespace

namespace {

// The X server's idle counter grows without input and starts again at the next input; no
// screen saver has to be configured for it.
TEST(X11Idle, CounterFollowsInput) {
  const auto desktop = platform::CreateDesktop();
  ASSERT_TRUE(desktop->CanSpy()) << "no X display";
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("10")}),
      0);
  QThread::msleep(1500);
  const auto idle = desktop->IdleMilliseconds();
  ASSERT_TRUE(idle.has_value());
  EXPECT_GE(*idle, 1400);
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                                    QStringLiteral("200"), QStringLiteral("200")}),
      0);
  const auto after = desktop->IdleMilliseconds();
  ASSERT_TRUE(after.has_value());
  EXPECT_LT(*after, 500);
}

}  // namespace

namespace {

// On a Wayland session X sees only its own clients: "no active window" means that a window
// X cannot see is in front, and the desktop says so. An X session with no active window is
// only a desktop without a window in front. An X window in front is seen either way.
TEST(ForegroundView, WaylandSessionWithoutActiveXWindow) {
  Helper editor(QDir::tempPath() + QStringLiteral("/horalog-view/editor"),
                QStringLiteral("Editing notes"));
  struct Case {
    const char* name;
    const char* waylandDisplay;
    uint32_t active;
    bool visible;
  };
  for (const Case& c : {Case{"X session, none in front", nullptr, 0, true},
                        Case{"Wayland, none in front", "wayland-0", 0, false},
                        Case{"Wayland, X window in front", "wayland-0", editor.window, true}}) {
    SCOPED_TRACE(c.name);
    if (c.waylandDisplay)
      qputenv("WAYLAND_DISPLAY", c.waylandDisplay);
    else
      qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    SetActiveWindow(c.active);
    const auto desktop = platform::CreateDesktop();
    ASSERT_TRUE(desktop->CanSpy());
    const platform::Desktop::Foreground front = desktop->ForegroundWindow();
    EXPECT_EQ(desktop->ForegroundVisible(), c.visible);
    EXPECT_EQ(front.pid != 0, c.active != 0);
  }
  qunsetenv("WAYLAND_DISPLAY");
  SetActiveWindow(0);
}

// The desktop is asked every second while counting and must follow each change in front: a new
// title, a pid that is set late, another window, and a window that is gone.
TEST(ForegroundView, FollowsChangesInFront) {
  Helper editor(QDir::tempPath() + QStringLiteral("/horalog-follow/editor"),
                QStringLiteral("Editing notes"));
  Helper browser(QDir::tempPath() + QStringLiteral("/horalog-follow/browser"),
                 QStringLiteral("Reading news"));
  const auto desktop = platform::CreateDesktop();
  ASSERT_TRUE(desktop->CanSpy());
  // What is in front within a second, as the tracker would see it.
  const auto inFront = [&desktop](const QString& title) {
    QElapsedTimer t;
    t.start();
    platform::Desktop::Foreground front = desktop->ForegroundWindow();
    while (front.title != title && t.elapsed() < 1000) {
      QThread::msleep(20);
      front = desktop->ForegroundWindow();
    }
    return front;
  };
  const auto setProperty = [](uint32_t window, const char* name, const char* format,
                              const QString& value) {
    return QProcess::execute(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), QString::number(window), QStringLiteral("-f"),
                              QString::fromLatin1(name), QString::fromLatin1(format),
                              QStringLiteral("-set"), QString::fromLatin1(name), value});
  };
  SetActiveWindow(editor.window);
  EXPECT_EQ(inFront(QStringLiteral("Editing notes")).pid, editor.process->processId());
  ASSERT_EQ(setProperty(editor.window, "_NET_WM_NAME", "8u", QStringLiteral("Editing more")), 0);
  EXPECT_EQ(inFront(QStringLiteral("Editing more")).title, QStringLiteral("Editing more"));
  ASSERT_EQ(setProperty(editor.window, "_NET_WM_PID", "32c", QStringLiteral("4242")), 0);
  QThread::msleep(100);
  EXPECT_EQ(inFront(QStringLiteral("Editing more")).pid, 4242);
  SetActiveWindow(browser.window);
  EXPECT_EQ(inFront(QStringLiteral("Reading news")).pid, browser.process->processId());
  browser.process->kill();
  browser.process->waitForFinished(2000);
  EXPECT_EQ(inFront(QString()).pid, 0) << "a window that is gone is nobody's";
  SetActiveWindow(0);
}

// Without an X server nothing in front can be seen.
TEST(ForegroundView, NoXServer) {
  const QByteArray display = qgetenv("DISPLAY");
  qputenv("DISPLAY", ":999");
  const auto desktop = platform::CreateDesktop();
  qputenv("DISPLAY", display);
  EXPECT_FALSE(desktop->CanSpy());
  desktop->ForegroundWindow();
  EXPECT_FALSE(desktop->ForegroundVisible());
}

}  // namespace
