#include "core/DataFolder.h"
#include "core/DisplayRequired.h"
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "core/SaveFile.h"
#include "options/OptionSettings.h"
#include "options/TaskCatalogue.h"
#include "platform/Desktop.h"
#include "store/StatisticsStore.h"
#include "tracker/Glyphs.h"
#include "tracker/HintPauseStyle.h"
#include "tracker/HoralogDBus.h"
#include "tracker/SingleInstance.h"
#include "tracker/TformHoralog.h"
#include "tracker/TrackerControl.h"
#include "widgets/WindowFrames.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <optional>

namespace {

const char kUsage[] =
    "Usage: horalog [--start | --stop | --status [--json] | --help | --version]\n"
    "\n"
    "Without options the tracker starts, or the running one comes to the front.\n"
    "  --start        the running tracker starts counting for its user\n"
    "  --stop         the running tracker stops counting\n"
    "  --status       what the running tracker counts, and today's total\n"
    "  --json         with --status: one line of JSON with the fields counting, user,\n"
    "                 todaySeconds, application, paused, pauseReason, foregroundVisible,\n"
    "                 foregroundSource, idleSource, lockSource, foregroundProblem,\n"
    "                 idleHonoursInhibitors, controlProblem\n"
    "  --help         this text\n"
    "  --version      the program's name and version\n"
    "The commands talk to the tracker of the same data folder and end with status 1 when\n"
    "none runs; an installed tracker is started by the session bus for --start and --stop.\n"
    "The tracker also answers on the session bus as org.brannoc.Horalog,\n"
    "object /Horalog (Start, Stop, Status, signal StatusChanged).\n"
#if defined(__linux__)
    "\n"
    "Environment:\n"
    "  HORALOG_FOREGROUND=kwin|gnome|sway|hyprland|wlr|x11|none\n"
    "                 the source that tells the application in front\n"
    "  HORALOG_IDLE=ext-idle-notify|kde-idle|gnome|x11|none\n"
    "                 the source of the idle time\n"
#endif
    ;

// An installed tracker is started by the session bus (through its service file) when the
// launcher's actions or "horalog --start" find none running; true once it answers on its
// channel. A copy elsewhere is never started this way: the bus would start the installed one,
// which keeps its data in another folder. `why` receives the bus's reason when it could not.
bool StartTrackerThroughBus(const QString& dataFolder, QString& why) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QDBusReply<uint> started =
      bus.call(QDBusMessage::createMethodCall(
                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"))
                   << QLatin1String(tracker::HoralogDBus::kService) << 0u,
               QDBus::Block, 30000);
  if (!started.isValid()) {
    // No service file is no failure: the tracker is simply not installed for the bus.
    if (started.error().type() != QDBusError::ServiceUnknown) why = started.error().message();
    return false;
  }
  // 2: the name has an owner already, a tracker of another data folder.
  if (started.value() != 1) return false;
  // The name is taken before the window is up; the channel answers once the tracker runs.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 20000) {
    if (tracker::SingleInstance::Ask(dataFolder, "status", 1000)) return true;
    QThread::msleep(100);
  }
  return false;
}

// "horalog --start/--stop/--status": asks the running tracker and says what it answered.
// Needs no display, so that a key binding or a status bar can call it anywhere.
int RunControlCommand(int argc, char* argv[]) {
  QByteArray command;
  bool json = false;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!std::strcmp(a, "--start"))
      command = "start";
    else if (!std::strcmp(a, "--stop"))
      command = "stop";
    else if (!std::strcmp(a, "--status"))
      command = "status";
    else if (!std::strcmp(a, "--json"))
      json = true;
    else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h"))
      help = true;
    else if (!std::strcmp(a, "--version"))
      version = true;
    else {
      QTextStream(stderr) << "horalog: unknown option \"" << a << "\"\n" << kUsage;
      return 2;
    }
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("Horalog"));
  QTextStream out(stdout);
  QTextStream err(stderr);
  if (help) {
    out << kUsage;
    return 0;
  }
  if (version) {
    out << "horalog " HORALOG_VERSION "\n";
    return 0;
  }
  if (command.isEmpty() || (json && command != "status")) {
    err << "horalog: --json goes with --status\n" << kUsage;
    return 2;
  }
  const QString programFolder = QCoreApplication::applicationDirPath();
  const QString dataFolder = core::DataFolder(programFolder);
  // Why the channel could not be asked where that is more than no tracker running: no private
  // folder, a socket of another user, an answer without end.
  QString whyUnasked;
  auto reply = tracker::SingleInstance::Ask(dataFolder, command, 3000, &whyUnasked);
  // A tracker started while its own folder could be written keeps its data there after the
  // folder turned read-only, where this command no longer looks first.
  const QString own = QDir(programFolder).absolutePath();
  if (!reply && whyUnasked.isEmpty() && !core::IsInstalled(programFolder) && own != dataFolder)
    reply = tracker::SingleInstance::Ask(own, command, 3000, &whyUnasked);
  // Asking for the status starts nothing: a status bar asks every few seconds.
  QString whyNotStarted;
  if (!reply && whyUnasked.isEmpty() && command != "status" && core::IsInstalled(programFolder) &&
      StartTrackerThroughBus(dataFolder, whyNotStarted))
    reply = tracker::SingleInstance::Ask(dataFolder, command, 3000, &whyUnasked);
  if (!reply && !whyUnasked.isEmpty()) {
    err << "horalog: the tracker cannot be asked: " << whyUnasked << '\n';
    return 1;
  }
  if (!reply && !whyNotStarted.isEmpty()) {
    err << "horalog: the session bus could not start the tracker: " << whyNotStarted << '\n';
    return 1;
  }
  if (!reply) {
    err << "horalog: no Horalog tracker runs for the data folder \""
        << QDir::toNativeSeparators(dataFolder) << "\"\n";
    return 1;
  }
  const QJsonObject answer = QJsonDocument::fromJson(*reply).object();
  const auto status = tracker::TrackerStatus::FromJson(*reply);
  if (!status) {
    err << "horalog: the running tracker gave no answer that can be read\n";
    return 1;
  }
  if (json)
    out << status->ToJson() << '\n';
  else
    out << status->ToText();
  const QString error = answer.value(QStringLiteral("error")).toString();
  if (!error.isEmpty()) {
    out.flush();
    err << "horalog: " << error << '\n';
    return 1;
  }
  return 0;
}

bool IsControlCommand(int argc, char* argv[]) {
  // Options of the toolkit (-platform, -style …) still start the tracker.
  for (int i = 1; i < argc; ++i)
    if (!std::strncmp(argv[i], "--", 2) || !std::strcmp(argv[i], "-h")) return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (IsControlCommand(argc, argv)) return RunControlCommand(argc, argv);
  // The tracker's windows are tiny and repaint every half second (the tray's clock, the total).
  // Through shared memory each repaint waits for the X server to be done with it, a round trip
  // that wakes the program twice; a plain image copy of a few kilobytes does not wait.
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  platform::PreferToolkitPlatform(argc, argv);
  widgets::PrepareWindowFrames(argc, argv);
  std::optional<core::DisplayRequired> display(
      std::in_place,
      QStringLiteral(
          "horalog: Horalog 2.0 needs a graphical desktop session and found none (%1).\n"
          "Without one, \"horalog --status\", \"--start\" and \"--stop\" still talk to a tracker "
          "that runs.\n"));
  QApplication app(argc, argv);
  display.reset();
  widgets::InstallWindowFrames();
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("Horalog"));
  // No application display name: on X11 it would be appended to every dialog's title, and the
  // window manager would cut the titles of the small dialogs.
  // The tray keeps the program alive while its only window is hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  // The clock of the tray is the picture of every window and of the launcher (horalog.svg);
  // the desktop finds the launcher (org.brannoc.Horalog.desktop) by the desktop file name.
  QApplication::setWindowIcon(tracker::TrayIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("org.brannoc.Horalog"));
  tracker::InstallHintPause(300);
  core::FormatSettings::SetCurrent(core::FormatSettings::FromSystemLocale());

  const QString programFolder = QCoreApplication::applicationDirPath();
  QString whyElsewhere;
  const QString dataFolder = core::DataFolder(programFolder, &whyElsewhere);

  tracker::SingleInstance instance(dataFolder);
  if (!instance.Acquire()) {
    if (instance.answered()) return 0;
    QMessageBox::critical(nullptr, QStringLiteral("Horalog 2.0"),
                          QStringLiteral("Horalog cannot start: the lock file \"%1\" cannot be "
                                         "taken.")
                              .arg(QDir::toNativeSeparators(instance.lockPath())));
    return 1;
  }
  if (!instance.channelProblem().isEmpty())
    QTextStream(stderr) << "horalog: " << instance.channelProblem()
                        << "; \"horalog --start\", \"--stop\" and \"--status\" cannot reach "
                           "this tracker (the session bus still can)\n";
  // Temporary files of writes that were cut short. The data files are ours alone while we hold
  // the lock; the settings file is shared with trackers of other folders, so only its old
  // left-overs go.
  const QDir data(dataFolder);
  core::RemoveLeftoverTemporaries(
      data.filePath(QString::fromLatin1(store::StatisticsStore::kFileName)));
  core::RemoveLeftoverTemporaries(
      data.filePath(QString::fromLatin1(options::TaskCatalogue::kFileName)));
  core::RemoveLeftoverTemporaries(core::FormStorage::OpenSettings()->fileName(), 60);

  core::SystemClock clock;
  const auto desktop = platform::CreateDesktop();
  options::OptionSettings options;
  tracker::TformHoralog formHoralog(*desktop, clock, options, programFolder, dataFolder);
  QObject::connect(&instance, &tracker::SingleInstance::showRequested, &formHoralog,
                   &tracker::TformHoralog::mnRestoreClick);
  tracker::TrackerControl control(formHoralog);
  instance.onCommand = [&control](const QByteArray& command) { return control.Answer(command); };
  control.SetControlProblem(instance.channelProblem());
  tracker::HoralogDBus bus(control);
  bus.Register();
  formHoralog.show();
  if (!whyElsewhere.isEmpty())
    QTimer::singleShot(0, &formHoralog, [&] { formHoralog.TellDataFolder(whyElsewhere); });
  return app.exec();
}
