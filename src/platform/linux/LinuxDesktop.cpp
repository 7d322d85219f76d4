#include "platform/linux/LinuxDesktop.h"

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/DisplayLost.h"
#include "platform/linux/IconIndex.h"
#include "platform/linux/SourceComposition.h"
#include "platform/linux/SourceList.h"
#include "platform/linux/gnome/ExtensionInstaller.h"
#include "platform/linux/proc/AppIdTask.h"
#include "platform/linux/sway/SwayForeground.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11Placement.h"
#include "platform/linux/x11/XWindowPictures.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

void PreferToolkitPlatform(int argc, char* argv[]) {
  const bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
                      std::any_of(argv + 1, argv + argc, [](const char* a) {
                        return !std::strcmp(a, "-platform") || !std::strncmp(a, "-platform=", 10);
                      });
  // Qt would choose its Wayland platform on a Wayland session.
  if (!chosen && !qEnvironmentVariableIsEmpty("DISPLAY") &&
      (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
    qputenv("QT_QPA_PLATFORM", "xcb");
}

namespace {

int sessionEndPipe[2] = {-1, -1};

void OnSessionEndSignal(int) {
  const char c = 1;
  // Only async-signal-safe work here: the event loop reads the byte and does the rest.
  [[maybe_unused]] const auto n = ::write(sessionEndPipe[1], &c, 1);
}

}  // namespace

LinuxDesktop::LinuxDesktop()
    // On a Wayland session with Xwayland, X is still there for the tracker's own windows (the
    // bell, the panels' edges, the tray's pictures) and for the X clients in front.
    : x_(X11Connection::Open()), wayland_(WaylandConnection::Open()) {
  const linux_session::SessionFacts facts = FactsOfSession(x_.get(), wayland_.get());
  bool usesWayland = false;
  sources_ = std::make_unique<SourceComposition>(
      MakeSources(facts, linux_session::PickSources(facts), x_.get(), wayland_.get(), usesWayland),
      [this](const QString& appId) { return AppIdTask(appId); });
  // Nothing asked of the compositor: no connection held open for nothing.
  if (!usesWayland) wayland_.reset();
  if (x_) placement_ = std::make_unique<X11Placement>(*x_);
}

LinuxDesktop::~LinuxDesktop() = default;

bool LinuxDesktop::ForegroundHelperAdviceDue() {
  return sources_->HelperAdviceDue([this] { return ScreenSaverActive(); });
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
  return {sources_->ForegroundName(), sources_->IdleName(), sources_->LockName(),
          sources_->ForegroundProblem(), sources_->IdleHonoursInhibitors()};
}

QString LinuxDesktop::AppIdTask(const QString& appId) {
  if (!appIdTasks_) {
    AppIdLookup lookup;
    lookup.applicationFolders = ApplicationFolders();
    lookup.path = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    // This user's: another user's program of the same name is not the one on this desktop.
    lookup.runningPrograms = [this] { return processes_.ProgramsOfUser(); };
    appIdTasks_ = std::make_unique<AppIdTasks>(std::move(lookup));
  }
  return appIdTasks_->TaskOf(appId);
}

bool LinuxDesktop::CanSpy() const { return sources_->CanSpy(); }

bool LinuxDesktop::ForegroundVisible() const { return sources_->ForegroundVisible(); }

QString LinuxDesktop::ForegroundProgram() const { return sources_->ForegroundProgram(); }

Desktop::Foreground LinuxDesktop::ForegroundWindow() {
  const FrontWindow front = sources_->Foreground();
  return {front.pid, front.title, front.since};
}

std::optional<QString> LinuxDesktop::ProcessPath(std::int64_t pid) {
  // The window in front is the same as when its program was read: nothing to read again.
  const std::uint64_t stamp = pid > 0 ? sources_->FrontStamp(pid) : 0;
  if (stamp != 0 && foregroundPathPid_ == pid && foregroundPathStamp_ == stamp)
    return foregroundPath_;
  std::optional<QString> path = processes_.ProcessPath(pid);
  if (path && stamp != 0) {
    foregroundPathPid_ = pid;
    foregroundPathStamp_ = stamp;
    foregroundPath_ = *path;
  }
  return path;
}

std::unique_ptr<WindowPictures> LinuxDesktop::KeepPictures(quintptr window,
                                                           std::vector<QImage> pictures) {
  // The toolkit's connection: what is shown leaves with the toolkit's own painting.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  return XWindowPictures::Create(x11->connection(), xcb_window_t(window), std::move(pictures));
}

Desktop::ReservedEdges LinuxDesktop::Reserved() {
  if (!placement_ || !ToolkitOnX()) return {};
  return placement_->Reserved();
}

std::optional<QRect> LinuxDesktop::WindowFrame(quintptr window) {
  if (!placement_ || !ToolkitOnX()) return std::nullopt;
  return placement_->Frame(window);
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
  std::vector<Process> result;
  const std::vector<ProcessTable::Process> processes = processes_.Processes();
  result.reserve(processes.size());
  for (const ProcessTable::Process& p : processes) result.push_back({p.pid, p.path});
  return result;
}

std::int64_t LinuxDesktop::OwnPid() const { return ::getpid(); }

bool LinuxDesktop::Terminate(std::int64_t pid) { return processes_.Terminate(pid); }

std::optional<std::int64_t> LinuxDesktop::IdleMilliseconds() {
  return sources_->IdleMilliseconds();
}

bool LinuxDesktop::ScreenSaverActive() { return sources_->Locked(); }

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
  if (x_) {
    x_->Bell();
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
