#include "platform/linux/LinuxDesktop.h"

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/DisplayLost.h"
#include "platform/linux/IconIndex.h"
#include "platform/linux/dbus/SessionLock.h"
#include "platform/linux/gnome/ExtensionInstaller.h"
#include "platform/linux/gnome/GnomeForeground.h"
#include "platform/linux/gnome/MutterIdle.h"
#include "platform/linux/hyprland/HyprlandForeground.h"
#include "platform/linux/kwin/KWinForeground.h"
#include "platform/linux/proc/AppIdTask.h"
#include "platform/linux/proc/ProcessProgram.h"
#include "platform/linux/sway/SwayForeground.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandIdle.h"
#include "platform/linux/wayland/WlrToplevels.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XReply.h"
#include "platform/linux/x11/XWindowPictures.h"

#include "core/DataFolder.h"
#include "core/Error.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// On Qt's Wayland platform the toolkit draws the windows' frames itself only through its GL
// buffer integration, which loads the GPU stack (Mesa's software renderer where there is no
// GPU: tens of megabytes) for windows painted in shared memory. A compositor that frames
// windows itself needs none of it.
void AvoidClientFrames(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION")) return;
  QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-platform") && i + 1 < argc) platform = argv[i + 1];
    if (!std::strncmp(argv[i], "-platform=", 10)) platform = argv[i] + 10;
  }
  if (platform.isEmpty() ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         : !platform.startsWith("wayland"))
    return;
  const std::unique_ptr<WaylandConnection> wayland = WaylandConnection::Open();
  if (wayland && wayland->Offered("zxdg_decoration_manager_v1"))
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

}  // namespace

void PreferToolkitPlatform(int argc, char* argv[]) {
  const bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
                      std::any_of(argv + 1, argv + argc, [](const char* a) {
                        return !std::strcmp(a, "-platform") || !std::strncmp(a, "-platform=", 10);
                      });
  // Qt would choose its Wayland platform on a Wayland session.
  if (!chosen && !qEnvironmentVariableIsEmpty("DISPLAY") &&
      (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  else
    AvoidClientFrames(argc, argv);
}

namespace {

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int sessionEndPipe[2] = {-1, -1};

void OnSessionEndSignal(int) {
  const char c = 1;
  // Only async-signal-safe work here: the event loop reads the byte and does the rest.
  [[maybe_unused]] const auto n = ::write(sessionEndPipe[1], &c, 1);
}

}  // namespace

LinuxDesktop::LinuxDesktop()
    : x_(std::make_unique<X11Connection>()), sessionLock_(std::make_unique<SessionLock>()) {
  waylandSession_ =
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
  // On a Wayland session with Xwayland, X is still there for the tracker's own windows (the
  // bell, the panels' edges, the tray's pictures) and for the X clients in front.
  ConnectX();
  PickSources();
}

void LinuxDesktop::PickSources() {
  using namespace linux_session;
  SessionFacts facts = SessionFromEnvironment();
  facts.x11Connected = x_->connection != nullptr;
  facts.x11HasSaver = x_->hasScreenSaver;
  facts.hyprlandImplemented = true;
  facts.kwinImplemented = true;
  facts.gnomeImplemented = true;
  // Asked only where it may answer: without a session bus the question would wait for one.
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
      QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus"))) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    facts.offersMutterIdle =
        bus.isConnected() && bus.interface() &&
        bus.interface()
            ->isServiceRegistered(QStringLiteral("org.gnome.Mutter.IdleMonitor"))
            .value();
  }
  wayland_ = WaylandConnection::Open();
  if (wayland_) {
    facts.waylandConnected = true;
    facts.offersExtIdleNotify = wayland_->Offered("ext_idle_notifier_v1") > 0;
    facts.offersKdeIdle = wayland_->Offered("org_kde_kwin_idle") > 0;
    facts.offersWlrToplevels = wayland_->Offered("zwlr_foreign_toplevel_manager_v1") > 0;
  }
  sources_ = linux_session::PickSources(facts);
  switch (sources_.foreground) {
    case ForegroundSource::KWin: {
      // A KWin that refuses the script still shows the X clients of its Xwayland, unless
      // KWin was asked for by name.
      const ForegroundSource fallback = facts.x11Connected && facts.foregroundOverride.isEmpty()
                                            ? ForegroundSource::X11
                                            : ForegroundSource::None;
      // The script is this tracker's, named after its data folder.
      kwin_ = KWinForeground::Create(
          core::DataFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath()),
          &foregroundProblem_);
      if (!kwin_) {
        sources_.foreground = fallback;
        break;
      }
      QObject::connect(kwin_.get(), &KWinForeground::refused, kwin_.get(),
                       [this, fallback](const QString& why) {
                         foregroundProblem_ = why;
                         sources_.foreground = fallback;
                         kwin_.release()->deleteLater();
                       });
      break;
    }
    case ForegroundSource::Sway:
      sway_ = std::make_unique<SwayForeground>(facts.swaySocket);
      break;
    case ForegroundSource::Wlr:
      wlr_ = WlrToplevels::Create(*wayland_);
      if (!wlr_) sources_.foreground = ForegroundSource::None;
      break;
    case ForegroundSource::X11:
    case ForegroundSource::None:
      break;
    case ForegroundSource::Hyprland:
      hyprland_ = std::make_unique<HyprlandForeground>(
          hyprland::SocketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), facts.hyprlandSignature));
      break;
    case ForegroundSource::Gnome:
      gnome_ = GnomeForeground::Create();
      if (!gnome_)
        sources_.foreground = ForegroundSource::None;
      else
        gnomeAdvice_ = std::make_unique<gnome::AdviceTimer>(SteadyMs());
      break;
  }
  if (sources_.idle == IdleSource::Gnome) {
    mutterIdle_ = MutterIdle::Create();
    if (!mutterIdle_) sources_.idle = IdleSource::None;
  }
  if (sources_.lock == LockSource::Gnome)
    sessionLock_ = std::make_unique<SessionLock>(QStringLiteral("org.gnome.ScreenSaver"),
                                                 QStringLiteral("/org/gnome/ScreenSaver"));
  if (sources_.idle == IdleSource::ExtIdleNotify || sources_.idle == IdleSource::KdeIdle) {
    waylandIdle_ = WaylandIdle::Create(*wayland_, sources_.idle == IdleSource::ExtIdleNotify
                                                      ? WaylandIdle::Protocol::ExtIdleNotify
                                                      : WaylandIdle::Protocol::KdeIdle);
    if (!waylandIdle_) sources_.idle = IdleSource::None;
  }
  // Nothing asked of the compositor: no connection held open for nothing.
  if (!wlr_ && !waylandIdle_) wayland_.reset();
}

bool LinuxDesktop::ForegroundHelperAdviceDue() {
  if (!gnomeAdvice_ || gnomeAdvice_->done()) return false;
  return gnomeAdvice_->Due(SteadyMs(), gnome_->Known(), ScreenSaverActive());
}

Desktop::HelperInstall LinuxDesktop::InstallForegroundHelper() {
  return gnome::InstallForUser() ? HelperInstall::Running : HelperInstall::LogInAgain;
}

bool LinuxDesktop::LauncherOffersUs() const {
  // The entry that the programs' installation puts where every launcher looks.
  return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                 QStringLiteral("org.brannoc.Horalog.desktop"))
              .isEmpty();
}

LinuxDesktop::SourceNames LinuxDesktop::Sources() const {
  // Only ext-idle-notify's input-only notification and Mutter's idle monitor leave a playing
  // video out; the X server's idle time restarts whenever a program resets the screen saver,
  // as video players do.
  const bool inhibitable =
      waylandIdle_ ? !waylandIdle_->InputOnly() : sources_.idle == linux_session::IdleSource::X11;
  return {linux_session::Name(sources_.foreground), linux_session::Name(sources_.idle),
          linux_session::Name(sources_.lock), foregroundProblem_, inhibitable};
}

QString LinuxDesktop::AppIdTask(const QString& appId) {
  if (!appIdTasks_) {
    AppIdLookup lookup;
    lookup.applicationFolders = ApplicationFolders();
    lookup.path = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    lookup.runningPrograms = [this] {
      // This user's: another user's program of the same name is not the one on this desktop.
      std::vector<QString> programs;
      for (const Process& p : Processes()) {
        char name[24];
        std::snprintf(name, sizeof name, "%lld", static_cast<long long>(p.pid));
        if (OwnedByUser(name)) programs.push_back(p.path);
      }
      return programs;
    };
    appIdTasks_ = std::make_unique<AppIdTasks>(std::move(lookup));
  }
  return appIdTasks_->TaskOf(appId);
}

void LinuxDesktop::ConnectX() {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return;  // no X display
  }
  x_->connection = c;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  x_->root = it.data->root;
  x_->activeWindow = x_->Atom("_NET_ACTIVE_WINDOW");
  x_->wmPid = x_->Atom("_NET_WM_PID");
  x_->netWmName = x_->Atom("_NET_WM_NAME");
  x_->utf8String = x_->Atom("UTF8_STRING");
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_screensaver_id);
  x_->hasScreenSaver = ext && ext->present;
  if (x_->hasScreenSaver) {
    x_->saverNotify = uint8_t(ext->first_event + XCB_SCREENSAVER_NOTIFY);
    xcb_screensaver_select_input(c, x_->root, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
  }
  ext = xcb_get_extension_data(c, &xcb_res_id);
  x_->hasRes = ext && ext->present;
  // Only the active window's changes are wanted of the root, but X offers no finer choice.
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, x_->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  // Events are read as they come, so that they never pile up while nobody asks (counting
  // off). They follow what the user or the desktop does (a window comes to the front, gets a
  // new title, is moved), not the clock.
  if (QCoreApplication::instance()) {
    x_->notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    X11Connection* x = x_.get();
    QObject::connect(x->notifier.get(), &QSocketNotifier::activated, x->notifier.get(),
                     [x] { x->Drain(); });
  }
}

LinuxDesktop::~LinuxDesktop() {
  if (procFd_ >= 0) ::close(procFd_);
}

bool LinuxDesktop::CanSpy() const {
  return sources_.foreground != linux_session::ForegroundSource::None;
}

bool LinuxDesktop::ForegroundVisible() const {
  switch (sources_.foreground) {
    case linux_session::ForegroundSource::X11:
      return x_->connection != nullptr && !foregroundHidden_;
    case linux_session::ForegroundSource::KWin:
      return kwin_->Reports().Known();
    case linux_session::ForegroundSource::Sway:
      return sway_->Known() && !foregroundHidden_;
    case linux_session::ForegroundSource::Wlr:
      return wlr_->Alive() && !foregroundHidden_;
    case linux_session::ForegroundSource::Hyprland:
      return hyprland_->Known() && !foregroundHidden_;
    case linux_session::ForegroundSource::Gnome:
      return gnome_->Known() && !foregroundHidden_;
    default:
      return false;
  }
}

Desktop::Foreground LinuxDesktop::ForegroundWindow() {
  foregroundHidden_ = false;
  foregroundProgram_.clear();
  // A window in front that names neither its process nor its app id belongs to a program
  // that cannot be told: its time is unknown, not the last program's that was seen.
  if (sources_.foreground == linux_session::ForegroundSource::KWin) {
    const auto now = std::chrono::steady_clock::now();
    const kwin::ForegroundReports::Window w = kwin_->Reports().Active(now);
    // An X client that does not state its pid is given none by KWin; Xwayland knows it by
    // the client's connection.
    const auto since = kwin_->Reports().ActiveSince(now);
    if (w.pid == 0 && !w.resourceClass.isEmpty() && x_->connection) {
      const Foreground x = X11Foreground();
      if (x.pid != 0) return {x.pid, w.caption, since};
    }
    return {w.pid, w.caption, since};
  }
  if (sources_.foreground == linux_session::ForegroundSource::Gnome) {
    const GnomeForeground::Window& w = gnome_->Focused();
    const auto since = gnome_->FocusedSince();
    if (w.pid == 0 && !w.wmClass.isEmpty()) {
      // An X client that states no pid: Xwayland knows it by its connection, else its class
      // stands for its app id.
      if (x_->connection) {
        const Foreground x = X11Foreground();
        if (x.pid != 0) return {x.pid, w.title, since};
      }
      foregroundProgram_ = AppIdTask(w.wmClass);
      foregroundHidden_ = foregroundProgram_.isEmpty();
    }
    return {w.pid, w.title, since};
  }
  if (sources_.foreground == linux_session::ForegroundSource::Sway) {
    const i3ipc::Window& w = sway_->Focused();
    if (w.id != 0 && w.pid == 0) {
      foregroundProgram_ = AppIdTask(w.appId);
      foregroundHidden_ = foregroundProgram_.isEmpty();
    }
    return {w.pid, w.title, sway_->FocusedSince()};
  }
  if (sources_.foreground == linux_session::ForegroundSource::Hyprland) {
    const hyprland::Window& w = hyprland_->Active();
    // A window without a process (or a Hyprland that does not tell it): its class is its
    // app id.
    if (!w.address.isEmpty() && w.pid == 0) {
      foregroundProgram_ = AppIdTask(w.windowClass);
      foregroundHidden_ = foregroundProgram_.isEmpty();
    }
    return {w.pid, w.title, hyprland_->ActiveSince()};
  }
  if (sources_.foreground == linux_session::ForegroundSource::Wlr) {
    const WlrToplevels::Window* w = wlr_->Active();
    if (!w) return {0, {}, wlr_->ActiveSince()};
    foregroundProgram_ = AppIdTask(w->appId);
    foregroundHidden_ = foregroundProgram_.isEmpty();
    return {0, w->title, wlr_->ActiveSince()};
  }
  if (sources_.foreground != linux_session::ForegroundSource::X11 || !x_->connection) return {};
  const Foreground x = X11Foreground();
  foregroundHidden_ = x_->foregroundHidden;
  return x;
}

Desktop::Foreground LinuxDesktop::X11Foreground() {
  x_->Drain();
  if (!x_->foregroundKnown) {
    // Known from here on unless an event read along with the replies says otherwise.
    x_->foregroundKnown = true;
    ++x_->foregroundAsked;
    x_->foreground = AskForeground(x_->foregroundHidden);
    x_->Drain(false);
  }
  return x_->foreground;
}

Desktop::Foreground LinuxDesktop::AskForeground(bool& hidden) {
  Foreground result;
  hidden = false;
  // Read raw with any type: some tools store the window as CARDINAL instead of WINDOW.
  const QByteArray active = x_->Property(x_->root, x_->activeWindow);
  xcb_window_t window = 0;
  if (active.size() >= 4) std::memcpy(&window, active.constData(), 4);
  if (window == 0 || window == x_->root) {
    x_->Watch(0);
    hidden = waylandSession_;
    return result;
  }
  // Watched before it is asked, so that no change slips in between.
  x_->Watch(window);
  // The questions about the window go out together and cost one wait for the server, not
  // four. A window that is gone leaves a stale id behind: its attributes fail.
  xcb_connection_t* c = x_->connection;
  const auto attributesCookie = xcb_get_window_attributes(c, window);
  const auto pidCookie = xcb_get_property(c, 0, window, x_->wmPid, XCB_ATOM_CARDINAL, 0, 1);
  const auto utf8Cookie = xcb_get_property(c, 0, window, x_->netWmName, x_->utf8String, 0, 1024);
  const auto nameCookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024);
  auto attributes = Take(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
  const QByteArray pid = x_->PropertyReply(pidCookie);
  const QByteArray utf8 = x_->PropertyReply(utf8Cookie);
  const QByteArray latin1 = x_->PropertyReply(nameCookie);
  if (!attributes) return result;

  if (pid.size() >= 4) {
    quint32 value = 0;
    std::memcpy(&value, pid.constData(), 4);
    result.pid = value;
  } else if (x_->hasRes) {
    xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    auto ids = Take(xcb_res_query_client_ids_reply(
        x_->connection, xcb_res_query_client_ids(x_->connection, 1, &wanted), nullptr));
    if (ids) {
      // Only the process id was asked for, so every answer carries one.
      for (auto i = xcb_res_query_client_ids_ids_iterator(ids.get()); i.rem;
           xcb_res_client_id_value_next(&i)) {
        if (xcb_res_client_id_value_value_length(i.data) >= 1) {
          result.pid = *xcb_res_client_id_value_value(i.data);
          break;
        }
      }
    }
  }
  result.title = utf8.isEmpty() ? QString::fromLatin1(latin1) : QString::fromUtf8(utf8);
  return result;
}

bool LinuxDesktop::ReadLink(const char* name, Known& known) {
  // Looked up from /proc itself: one step of path lookup less for each process.
  if (procFd_ < 0) procFd_ = ::open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC);
  char link[sizeof("/exe") + sizeof(dirent::d_name)];
  std::snprintf(link, sizeof link, "%s/exe", name);
  char buffer[4096];
  const ssize_t n = procFd_ >= 0 ? ::readlinkat(procFd_, link, buffer, sizeof buffer) : -1;
  if (n <= 0 || size_t(n) >= sizeof buffer) {
    known.unreadable = true;
    return false;
  }
  if (known.link.size() != n || std::memcmp(known.link.constData(), buffer, size_t(n)) != 0) {
    known.link = QByteArray(buffer, n);
    known.path = QString::fromLocal8Bit(known.link);
    known.interpreter = IsInterpreter(QFileInfo(known.path).fileName());
    known.program.clear();
  }
  return true;
}

namespace {

// The whole of a file of /proc that the kernel makes on reading, up to `limit` bytes.
QByteArray ReadProcFile(int procFd, const char* name, const char* file, qsizetype limit) {
  char relative[sizeof(dirent::d_name) + 16];
  std::snprintf(relative, sizeof relative, "%s/%s", name, file);
  const int fd = procFd >= 0 ? ::openat(procFd, relative, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) return {};
  QByteArray bytes;
  char buffer[4096];
  ssize_t n;
  while (bytes.size() < limit && (n = ::read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

}  // namespace

void LinuxDesktop::ReadProgram(const char* name, Known& known) {
  if (!known.program.isEmpty()) return;
  // Only an interpreter's command line is read: a second costs the same however many other
  // programs run.
  if (!known.interpreter) {
    known.program = known.path;
    return;
  }
  QStringList arguments;
  const QByteArray line = ReadProcFile(procFd_, name, "cmdline", 256 * 1024);
  for (const QByteArray& argument : line.split('\0')) arguments << QString::fromLocal8Bit(argument);
  if (line.endsWith('\0')) arguments.removeLast();
  known.program =
      ProcessProgram(known.path, arguments,
                     QStringLiteral("/proc/") + QLatin1String(name) + QStringLiteral("/cwd"));
}

bool LinuxDesktop::OwnedByUser(const char* name) {
  if (procFd_ < 0) procFd_ = ::open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC);
  const QByteArray status = ReadProcFile(procFd_, name, "status", 64 * 1024);
  const qsizetype at = status.indexOf("\nUid:");
  if (at < 0) return false;
  const qsizetype end = status.indexOf('\n', at + 1);
  const QList<QByteArray> ids =
      status.mid(at + 5, end < 0 ? -1 : end - at - 5).simplified().split(' ');
  if (ids.size() < 3) return false;
  const QByteArray self = QByteArray::number(qulonglong(::getuid()));
  return ids[0] == self && ids[1] == self && ids[2] == self;
}

std::optional<QString> LinuxDesktop::ProcessPath(std::int64_t pid) {
  if (pid <= 0) return std::nullopt;
  // The window in front is the same as when its program was read: nothing to read again.
  const bool ofForeground = x_->connection && x_->foregroundKnown && pid == x_->foreground.pid;
  if (ofForeground && foregroundPathPid_ == pid && foregroundPathAsked_ == x_->foregroundAsked)
    return foregroundPath_;
  char name[24];
  std::snprintf(name, sizeof name, "%lld", static_cast<long long>(pid));
  // The inode of the entry is not known without a listing; a pid taken over by another
  // process is told by its link, which is read each time anyway.
  if (known_.size() > 4096) known_.clear();  // without full walks nothing else trims it
  Known& known = known_[pid];
  known.unreadable = false;
  if (!ReadLink(name, known)) {
    known_.erase(pid);
    return std::nullopt;
  }
  // An interpreter's script is known for one process: a new one with the same pid and the
  // same interpreter is told by the inode of its entry.
  if (known.interpreter) {
    struct stat info {};
    const std::uint64_t inode =
        ::fstatat(procFd_, name, &info, 0) == 0 ? std::uint64_t(info.st_ino) : 0;
    if (inode != known.inode || inode == 0) known.program.clear();
    known.inode = inode;
  }
  ReadProgram(name, known);
  if (ofForeground) {
    foregroundPathPid_ = pid;
    foregroundPathAsked_ = x_->foregroundAsked;
    foregroundPath_ = known.program;
  }
  return known.program;
}

std::unique_ptr<WindowPictures> LinuxDesktop::KeepPictures(quintptr window,
                                                           std::vector<QImage> pictures) {
  // The toolkit's connection: what is shown leaves with the toolkit's own painting.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  return XWindowPictures::Create(x11->connection(), xcb_window_t(window), std::move(pictures));
}

namespace {
// Our windows are X windows, and the toolkit's coordinates the X server's: not so when the
// toolkit draws on Wayland or offscreen while an X server runs beside it.
bool ToolkitOnX() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb");
}
}  // namespace

Desktop::ReservedEdges LinuxDesktop::Reserved() {
  ReservedEdges result;
  xcb_connection_t* c = x_->connection;
  if (!c || !ToolkitOnX()) return result;
  if (!x_->strutPartial) {
    x_->strutPartial = x_->Atom("_NET_WM_STRUT_PARTIAL");
    x_->strut = x_->Atom("_NET_WM_STRUT");
    x_->workArea = x_->Atom("_NET_WORKAREA");
    x_->currentDesktop = x_->Atom("_NET_CURRENT_DESKTOP");
  }
  const auto rootGeometry = xcb_get_geometry(c, x_->root);
  const auto area = xcb_get_property(c, 0, x_->root, x_->workArea, XCB_ATOM_CARDINAL, 0, 256);
  const auto current =
      xcb_get_property(c, 0, x_->root, x_->currentDesktop, XCB_ATOM_CARDINAL, 0, 1);
  if (auto g = Take(xcb_get_geometry_reply(c, rootGeometry, nullptr)))
    result.desktop = QSize(g->width, g->height);
  const QByteArray areas = x_->PropertyReply(area);
  const QByteArray index = x_->PropertyReply(current);
  const auto* values = reinterpret_cast<const std::uint32_t*>(areas.constData());
  const qsizetype count = areas.size() / qsizetype(sizeof(std::uint32_t));
  const qsizetype desktop =
      index.size() >= 4 ? *reinterpret_cast<const std::uint32_t*>(index.constData()) : 0;
  if (count >= 4 * (desktop + 1)) {
    const std::uint32_t* v = values + 4 * desktop;
    result.workArea = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
  }

  // Panels and docks are top-level windows, some of them inside a frame of the window manager
  // (i3 keeps its bar in a dock area of its own): two levels of the tree are looked at.
  std::vector<xcb_window_t> windows;
  auto children = [&](xcb_window_t parent) {
    std::vector<xcb_window_t> found;
    if (auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr))) {
      const xcb_window_t* w = xcb_query_tree_children(tree.get());
      found.assign(w, w + xcb_query_tree_children_length(tree.get()));
    }
    return found;
  };
  const std::vector<xcb_window_t> top = children(x_->root);
  std::vector<xcb_query_tree_cookie_t> below;
  below.reserve(top.size());
  for (xcb_window_t w : top) below.push_back(xcb_query_tree(c, w));
  windows = top;
  for (auto cookie : below) {
    if (auto tree = Take(xcb_query_tree_reply(c, cookie, nullptr))) {
      const xcb_window_t* w = xcb_query_tree_children(tree.get());
      windows.insert(windows.end(), w, w + xcb_query_tree_children_length(tree.get()));
    }
  }
  struct Asked {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial, whole;
  };
  std::vector<Asked> asked;
  asked.reserve(windows.size());
  for (xcb_window_t w : windows) {
    asked.push_back({xcb_get_window_attributes(c, w),
                     xcb_get_property(c, 0, w, x_->strutPartial, XCB_ATOM_CARDINAL, 0, 12),
                     xcb_get_property(c, 0, w, x_->strut, XCB_ATOM_CARDINAL, 0, 4)});
  }
  for (const Asked& a : asked) {
    auto attributes = Take(xcb_get_window_attributes_reply(c, a.attributes, nullptr));
    const QByteArray partial = x_->PropertyReply(a.partial);
    const QByteArray whole = x_->PropertyReply(a.whole);
    // A hidden panel keeps nothing.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    std::array<int, 12> strut{};
    const auto* v = reinterpret_cast<const std::uint32_t*>(partial.constData());
    if (partial.size() >= 48) {
      for (int i = 0; i < 12; ++i) strut[std::size_t(i)] = int(v[i]);
    } else if (whole.size() >= 16) {
      const auto* w = reinterpret_cast<const std::uint32_t*>(whole.constData());
      for (int i = 0; i < 4; ++i) strut[std::size_t(i)] = int(w[i]);
      // the whole of each edge
      strut[4] = strut[6] = 0;
      strut[5] = strut[7] = result.desktop.height() - 1;
      strut[8] = strut[10] = 0;
      strut[9] = strut[11] = result.desktop.width() - 1;
    } else {
      continue;
    }
    if (strut[0] || strut[1] || strut[2] || strut[3]) result.struts.push_back(strut);
  }
  return result;
}

std::optional<QRect> LinuxDesktop::WindowFrame(quintptr window) {
  xcb_connection_t* c = x_->connection;
  if (!c || !window || !ToolkitOnX()) return std::nullopt;
  auto attributes = Take(xcb_get_window_attributes_reply(
      c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr));
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  // The outermost window around ours below the root is the manager's frame, or ours itself.
  xcb_window_t outer = xcb_window_t(window);
  for (int depth = 0; depth < 8; ++depth) {
    auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == x_->root || tree->parent == XCB_WINDOW_NONE) break;
    outer = tree->parent;
  }
  auto geometry = Take(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr));
  if (!geometry) return std::nullopt;
  const int border = geometry->border_width;
  return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
               geometry->height + 2 * border);
}

bool LinuxDesktop::MoveWindow(quintptr window, QPoint topLeft) {
  // sway centres a floating X window that asks to be moved; its IPC moves it.
  const QString sway = qEnvironmentVariable("SWAYSOCK");
  if (sway.isEmpty() || !window || !ToolkitOnX()) return false;
  SwayCommand(sway, i3ipc::MoveXWindowCommand(std::uint32_t(window), topLeft));
  return true;
}

bool LinuxDesktop::ScreenSaverProgramsInstalled() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (!saverProgramsChecked_.isValid() || saverProgramsChecked_.secsTo(now) > 30) {
    saverProgramsChecked_ = now;
    saverProgramsInstalled_ = QFileInfo::exists(QStringLiteral("/usr/libexec/xscreensaver")) ||
                              QFileInfo::exists(QStringLiteral("/usr/lib/xscreensaver"));
  }
  return saverProgramsInstalled_;
}

std::vector<Desktop::Process> LinuxDesktop::Processes() {
  // This runs every second over hundreds of processes, so it does only what changed: a process
  // whose link could not be read (a kernel thread, another user's process) is not asked again,
  // and a path is made text only when its link changed. The link of every other process is
  // read each time, since a program that execs another keeps its pid.
  std::vector<Process> result;
  DIR* proc = ::opendir("/proc");
  if (!proc) return result;
  result.reserve(known_.size() + 16);
  for (auto& [pid, known] : known_) known.seen = false;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    char* end = nullptr;
    const long long pid = std::strtoll(entry->d_name, &end, 10);
    if (!end || *end != '\0') continue;
    Known& known = known_[pid];
    const bool same = known.inode == std::uint64_t(entry->d_ino) && known.inode != 0;
    known.seen = true;
    if (same && known.unreadable) continue;
    if (!same) {
      known = Known{};
      known.inode = std::uint64_t(entry->d_ino);
      known.seen = true;
    }
    if (!ReadLink(entry->d_name, known)) continue;
    ReadProgram(entry->d_name, known);
    result.push_back({pid, known.program});
  }
  ::closedir(proc);
  // Processes that are gone.
  for (auto it = known_.begin(); it != known_.end();)
    it = it->second.seen ? std::next(it) : known_.erase(it);
  return result;
}

std::int64_t LinuxDesktop::OwnPid() const { return ::getpid(); }

bool LinuxDesktop::Terminate(std::int64_t pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  // Only a process that the walk saw, and only while it still runs what the walk saw.
  const auto it = known_.find(pid);
  if (it == known_.end() || it->second.program.isEmpty()) return false;
  const QString program = it->second.program;
  char name[24];
  std::snprintf(name, sizeof name, "%lld", static_cast<long long>(pid));
  // Held from here on, the process gets the signal or, once it has ended, nothing: not a new
  // process that took over its pid in between.
  int handle = -1;
#ifdef SYS_pidfd_open
  handle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
  if (handle < 0 && errno != ENOSYS && errno != EPERM) return false;  // gone
#endif
  Known now;
  bool ended = false;
  if (OwnedByUser(name) && ReadLink(name, now)) {
    ReadProgram(name, now);
    if (now.program == program) {
#ifdef SYS_pidfd_send_signal
      if (handle >= 0)
        ended = ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0) == 0;
      else
#endif
        ended = ::kill(pid_t(pid), SIGKILL) == 0;
    }
  }
  if (handle >= 0) ::close(handle);
  return ended;
}

std::optional<std::int64_t> LinuxDesktop::IdleMilliseconds() {
  if (waylandIdle_) return waylandIdle_->IdleMilliseconds();
  if (mutterIdle_) return mutterIdle_->IdleMilliseconds();
  // The X server counts the time since the last input whether or not a screen saver is set up.
  if (sources_.idle != linux_session::IdleSource::X11 || !x_->connection || !x_->hasScreenSaver)
    return std::nullopt;
  const auto* info = x_->SaverInfo();
  if (!info) return std::nullopt;
  // The state comes along for free; a notification read later is newer still.
  x_->saverKnown = true;
  x_->saverOn = info->state == XCB_SCREENSAVER_STATE_ON;
  x_->Drain(false);
  return std::int64_t(info->ms_since_user_input);
}

bool LinuxDesktop::ScreenSaverActive() {
  if (sources_.lock == linux_session::LockSource::Locker && locker_.Running()) return true;
  if (sources_.lock == linux_session::LockSource::X11 && x_->connection && x_->hasScreenSaver) {
    x_->Drain();
    if (!x_->saverKnown) {
      const auto* info = x_->SaverInfo();
      x_->saverKnown = info != nullptr;
      x_->saverOn = info && info->state == XCB_SCREENSAVER_STATE_ON;
      x_->Drain(false);
    }
    if (x_->saverOn) return true;
  }
  return sessionLock_->Locked() || sessionLock_->SaverActive();
}

bool LinuxDesktop::IsScreenSaverProgram(const QString& path) const {
  // The folders the xscreensaver packages put their saver modules in.
  const QString folder = QFileInfo(path).path();
  return folder == QStringLiteral("/usr/libexec/xscreensaver") ||
         folder == QStringLiteral("/usr/lib/xscreensaver");
}

QString LinuxDesktop::LogOnName() const {
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name)
    return QString::fromLocal8Bit(pw->pw_name).left(50);
  return qEnvironmentVariable("USER").left(50);
}

Desktop::OpenResult LinuxDesktop::ShellOpen(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return OpenResult::NotFound;
  bool started = false;
  if (info.isExecutable() && info.isFile()) {
    started = QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
  } else {
    started = QProcess::startDetached(QStringLiteral("xdg-open"), {info.absoluteFilePath()});
  }
  return started ? OpenResult::Ok : OpenResult::Failed;
}

void LinuxDesktop::Beep() {
  if (x_->connection) {
    xcb_bell(x_->connection, 0);
    xcb_flush(x_->connection);
    return;
  }
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

QString LinuxDesktop::AutostartFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/horalog.desktop");
}

void LinuxDesktop::SetAutostart(bool on, const QString& executable) {
  const QString file = AutostartFile();
  if (!on) {
    // Removing an entry that is not there is no error.
    QFile entry(file);
    if (entry.exists() && !entry.remove())
      throw core::Error(QCoreApplication::translate("LinuxDesktop", "Cannot remove \"%1\": %2")
                            .arg(file, entry.errorString()));
    return;
  }
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSaveFile out(file);
  const QByteArray text = QStringLiteral(
                              "[Desktop Entry]\nType=Application\nName=Horalog\n"
                              "Comment=Tracks working time\nExec=%1\nIcon=horalog\n"
                              "X-GNOME-Autostart-enabled=true\n")
                              .arg(DesktopExecArgument(executable))
                              .toUtf8();
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
    throw core::Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                          .arg(file, out.errorString()));
}

bool LinuxDesktop::Autostart() const { return QFileInfo::exists(AutostartFile()); }

const QHash<QString, QString>& LinuxDesktop::IconIndex() const {
  if (!iconIndex_)
    iconIndex_ = std::make_unique<QHash<QString, QString>>(ProgramIcons(
        ApplicationFolders(), qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)));
  return *iconIndex_;
}

QIcon LinuxDesktop::ApplicationIcon(const QString& path) const {
  if (path.isEmpty()) return {};
  const QHash<QString, QString>& index = IconIndex();
  QString icon = index.value(path);
  if (icon.isEmpty()) icon = index.value(QFileInfo(path).canonicalFilePath());
  if (!icon.isEmpty()) {
    if (QDir::isAbsolutePath(icon)) {
      if (QFileInfo(icon).isFile()) return QIcon(icon);
    } else if (QIcon::hasThemeIcon(icon)) {
      return QIcon::fromTheme(icon);
    }
  }
  if (!QFileInfo(path).isExecutable()) return {};
  return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

void LinuxDesktop::WatchSessionEnd(std::function<void()> onEnd) {
  if (sessionEndPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sessionEndPipe) != 0) return;
  auto* notifier =
      new QSocketNotifier(sessionEndPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, onEnd] {
    char c;
    [[maybe_unused]] const auto n = ::read(sessionEndPipe[0], &c, 1);
    notifier->setEnabled(false);  // once is enough
    onEnd();
  });
  struct sigaction action {};
  action.sa_handler = OnSessionEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}

void LinuxDesktop::WatchDisplayLost(std::function<void()> onLost) {
  display_lost::Watch(std::move(onLost));
}

}  // namespace platform
