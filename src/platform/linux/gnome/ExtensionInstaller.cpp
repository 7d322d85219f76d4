#include "platform/linux/gnome/ExtensionInstaller.h"

#include "platform/linux/gnome/GnomeExtension.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform::gnome {

namespace {

const QString kShell = QStringLiteral("org.gnome.Shell");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");

QString ShellVersion(QDBusConnection& bus) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kShell, kShellPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kShell << QStringLiteral("ShellVersion");
  const QDBusReply<QDBusVariant> version = bus.call(get, QDBus::Block, 3000);
  return version.isValid() ? version.value().variant().toString() : QString();
}

// Where the system has the extension installed with the programs, if it has (a folder of
// the system's, not the user's own).
bool InstalledWithThePrograms(const QString& dataHome) {
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (QDir(folder) == QDir(dataHome)) continue;
    if (QFileInfo::exists(UserFolder(folder) + QStringLiteral("/metadata.json"))) return true;
  }
  return false;
}

// gsettings on the list of enabled extensions: GNOME keeps it in dconf, for the next session.
QString Gsettings(const QStringList& arguments) {
  QProcess gsettings;
  gsettings.start(QStringLiteral("gsettings"), arguments);
  if (!gsettings.waitForFinished(5000) || gsettings.exitStatus() != QProcess::NormalExit ||
      gsettings.exitCode() != 0)
    throw core::Error(QCoreApplication::translate("LinuxDesktop", "Cannot enable the extension: %1")
                          .arg(QString::fromLocal8Bit(gsettings.readAllStandardError()).trimmed() +
                               gsettings.errorString()));
  return QString::fromUtf8(gsettings.readAllStandardOutput());
}

void EnableForNextSession() {
  const QString schema = QStringLiteral("org.gnome.shell");
  const QString uuid = QLatin1String(kUuid);
  QStringList enabled = ParseStringList(
      Gsettings({QStringLiteral("get"), schema, QStringLiteral("enabled-extensions")}));
  if (!enabled.contains(uuid)) {
    enabled << uuid;
    Gsettings({QStringLiteral("set"), schema, QStringLiteral("enabled-extensions"),
               StringListText(enabled)});
  }
  // A list of disabled ones wins over the enabled ones in GNOME 40 and later.
  QStringList disabled = ParseStringList(
      Gsettings({QStringLiteral("get"), schema, QStringLiteral("disabled-extensions")}));
  if (disabled.removeAll(uuid) > 0)
    Gsettings({QStringLiteral("set"), schema, QStringLiteral("disabled-extensions"),
               StringListText(disabled)});
}

}  // namespace

bool InstallForUser() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    throw core::Error(QCoreApplication::translate(
        "LinuxDesktop", "Horalog cannot reach the desktop's session bus."));
  // The user's own copy wins over the system's: one there is brought up to date (it may be of
  // an older version, of the variant of the shell before an upgrade, or half written).
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString userCopy = UserFolder(dataHome);
  const QFileInfo user(userCopy);
  if (user.exists() || user.isSymLink() || !InstalledWithThePrograms(dataHome))
    UpdateUserCopy(ResourceFolder(VariantFor(ShellVersion(bus))) + u'/' + QLatin1String(kUuid),
                   userCopy);
  // A shell that knows the extension (installed with the programs, or in an earlier session)
  // runs it at once; one that does not has to see it first, in the next session.
  QDBusMessage enable = QDBusMessage::createMethodCall(kShell, kShellPath,
                                                       QStringLiteral("org.gnome.Shell.Extensions"),
                                                       QStringLiteral("EnableExtension"));
  enable << QLatin1String(kUuid);
  const QDBusReply<bool> enabled = bus.call(enable, QDBus::Block, 5000);
  if (enabled.isValid() && enabled.value()) return true;
  EnableForNextSession();
  return false;
}

}  // namespace platform::gnome
