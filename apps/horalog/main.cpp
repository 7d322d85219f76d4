#include "core/DataFolder.h"
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "core/SaveFile.h"
#include "options/OptionSettings.h"
#include "options/TaskCatalogue.h"
#include "platform/Desktop.h"
#include "tracker/HintPauseStyle.h"
#include "tracker/SingleInstance.h"
#include "tracker/StatisticsStore.h"
#include "tracker/TformHoralog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("Horalog"));
  // No application display name: on X11 it would be appended to every dialog's title, and the
  // window manager would cut the titles of the small dialogs.
  // The tray keeps the program alive while its only window is hidden.
  QApplication::setQuitOnLastWindowClosed(false);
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
  // Temporary files of writes that were cut short. The data files are ours alone while we hold
  // the lock; the settings file is shared with trackers of other folders, so only its old
  // left-overs go.
  const QDir data(dataFolder);
  core::RemoveLeftoverTemporaries(
      data.filePath(QString::fromLatin1(tracker::StatisticsStore::kFileName)));
  core::RemoveLeftoverTemporaries(
      data.filePath(QString::fromLatin1(options::TaskCatalogue::kFileName)));
  core::RemoveLeftoverTemporaries(core::FormStorage::OpenSettings()->fileName(), 60);

  core::SystemClock clock;
  const auto desktop = platform::CreateDesktop();
  options::OptionSettings options;
  tracker::TformHoralog formHoralog(*desktop, clock, options, programFolder, dataFolder);
  QObject::connect(&instance, &tracker::SingleInstance::showRequested, &formHoralog,
                   &tracker::TformHoralog::mnRestoreClick);
  formHoralog.show();
  if (!whyElsewhere.isEmpty())
    QTimer::singleShot(0, &formHoralog, [&] { formHoralog.TellDataFolder(whyElsewhere); });
  return app.exec();
}
