#include "tracker/HelpPages.h"

#include "core/DataFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tracker {

QString HelpFile(const QString& programFolder) {
  return QDir(core::ResourceFolder(programFolder)).filePath(QStringLiteral("help/horalog.html"));
}

HelpResult OpenHelp(const QString& programFolder, int context) {
  const QString file = HelpFile(programFolder);
  if (!QFileInfo::exists(file)) return HelpResult::Missing;
  QUrl url = QUrl::fromLocalFile(file);
  url.setFragment(QStringLiteral("context-%1").arg(context));
  return QDesktopServices::openUrl(url) ? HelpResult::Opened : HelpResult::NoViewer;
}

}  // namespace tracker
