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
#include <QSaveFile>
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

// Where the system has the extension installed with the programs, if it has.
bool InstalledWithThePrograms() {
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString path = folder + QStringLiteral("/gnome-shell/extensions/") +
                         QLatin1String(kUuid) + QStringLiteral("/metadata.json");
    if (QFileInfo::exists(path)) return true;
  }
  return false;
}

void CopyVariant(Variant variant, const QString& target) {
  if (!QDir().mkpath(target))
    throw core::Error(
        QCoreApplication::translate("LinuxDesktop", "Cannot create the folder \"%1\".")
            .arg(target));
  for (const char* name : {"extension.js", "metadata.json"}) {
    QFile in(ResourceFolder(variant) + u'/' + QLatin1String(kUuid) + u'/' + QLatin1String(name));
    const QString path = target + u'/' + QLatin1String(name);
    QSaveFile out(path);
    if (!in.open(QIODevice::ReadOnly))
      throw core::Error(QCoreApplication::translate("LinuxDesktop",
                                                    "This build of Horalog lacks its GNOME "
                                                    "Shell extension (\"%1\").")
                            .arg(in.fileName()));
    const QByteArray text = in.readAll();
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
      throw core::Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                            .arg(path, out.errorString()));
  }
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
  if (!InstalledWithThePrograms()) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    CopyVariant(VariantFor(ShellVersion(bus)), UserFolder(dataHome));
  }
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
