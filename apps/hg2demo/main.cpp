#include "core/DataFolder.h"
#include "demo/DemoAddresses.h"
#include "demo/TformMain.h"

#include <QApplication>

// The quick demo: takes no arguments, reads and writes nothing, and ends with its window.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("hg2demo"));
  // Equal to the window's caption, so the title bar does not repeat it.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Horalog 2.0 Quick Demo"));
  // An installed copy keeps its pages in share/horalog, any other copy beside itself.
  demo::TformMain formMain(demo::DemoAddresses::Beside(
      core::ResourceFolder(QCoreApplication::applicationDirPath())));
  formMain.show();
  return app.exec();
}
