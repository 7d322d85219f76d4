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
  demo::TformMain formMain(demo::DemoAddresses::Beside(QCoreApplication::applicationDirPath()));
  formMain.show();
  return app.exec();
}
