// horalog-report: the statistics window's figures on the command line.
#include "ReportCommand.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/FormatSettings.h"
#include "statistics/MergedStores.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A PDF report lays out text and may draw the bar chart, which needs the GUI side of Qt;
// everything else runs without it.
bool WantsPdf(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::unique_ptr<QCoreApplication> application;
  if (WantsPdf(argc, argv)) {
    // No window opens: the report is drawn off screen, also without an X server. Windows's own
    // platform needs no display and brings the system's fonts, which the off-screen one lacks
    // there.
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    application = std::make_unique<QApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication& app = *application;
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("Horalog"));
  core::FormatSettings::SetCurrent(core::FormatSettings::FromSystemLocale());

  QTextStream out(stdout);
  QTextStream err(stderr);
  report::ReportOptions options;
  try {
    options = report::ParseArguments(app.arguments().mid(1), QDate::currentDate());
  } catch (const report::UsageError& e) {
    err << "horalog-report: " << e.message << "\nTry \"horalog-report --help\".\n";
    return 2;
  }
  if (options.help) {
    out << report::HelpText();
    return 0;
  }
  if (options.version) {
    out << "horalog-report " HORALOG_VERSION "\n";
    return 0;
  }

  QString dataFolder = options.dataFolder;
  if (dataFolder.isEmpty()) {
    // The tracker's data folder: beside the programs, or the per-user one when that is not
    // writable.
    dataFolder = core::DataFolder(QCoreApplication::applicationDirPath());
  }
  for (const QString& folder : options.dataFolders) {
    if (!QFileInfo(folder).isDir()) {
      err << "horalog-report: --data: \"" << folder << "\" is no folder\n";
      return 2;
    }
  }
  // Several folders (one per computer of a team) are merged into one store first.
  QTemporaryDir merged;
  if (options.dataFolders.size() > 1) {
    try {
      if (!merged.isValid()) throw core::Error(merged.errorString());
      statistics::MergeDataFolders(options.dataFolders, merged.path());
    } catch (const core::Error& e) {
      err << "horalog-report: " << e.message() << '\n';
      return 1;
    }
    dataFolder = merged.path();
  }

  try {
    report::RunReport(options, dataFolder, out, err, isatty(fileno(stderr)) != 0);
  } catch (const core::Error& e) {
    out.flush();
    QString message = e.message();
    // A message about the merged files names the folders they came from.
    if (options.dataFolders.size() > 1)
      message.replace(QDir(dataFolder).absolutePath(),
                      QStringLiteral("{%1}").arg(options.dataFolders.join(QStringLiteral(", "))));
    err << "horalog-report: " << message << '\n';
    return 1;
  }
  return 0;
}
