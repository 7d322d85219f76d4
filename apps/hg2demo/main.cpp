#include "core/DataFolder.h"
#include "core/DisplayRequired.h"
#include "demo/DemoAddresses.h"
#include "demo/DemoInstance.h"
#include "demo/TformMain.h"
#include "widgets/WindowFrames.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>
#include <optional>

namespace {

const char kUsage[] =
    "Usage: hg2demo [--help | --version]\n"
    "\n"
    "The quick demo of Horalog 2.0: an illustrated tour of the tracker, page by page.\n"
    "It reads and writes nothing and needs a graphical desktop session. A second start\n"
    "brings the running tour to the front.\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n";

}  // namespace

// The quick demo: takes no arguments, reads and writes nothing, and ends with its window.
int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      QTextStream(stdout) << kUsage;
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      QTextStream(stdout) << "hg2demo " HORALOG_VERSION "\n";
      return 0;
    }
  }
  widgets::PrepareWindowFrames(argc, argv);
  std::optional<core::DisplayRequired> display(
      std::in_place, QStringLiteral("hg2demo: the Horalog 2.0 Quick Demo needs a graphical "
                                    "desktop session and found none (%1).\n"));
  QApplication app(argc, argv);
  display.reset();
  widgets::InstallWindowFrames();
  // A tour that nobody can see is not started: it would only stay behind, unseen.
  if (core::IsUnseenPlatform(QGuiApplication::platformName())) {
    QTextStream(stderr) << "hg2demo: the Horalog 2.0 Quick Demo needs a graphical desktop "
                           "session; the platform \""
                        << QGuiApplication::platformName() << "\" shows nothing.\n";
    return 1;
  }
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("hg2demo"));
  // Equal to the window's caption, so the title bar does not repeat it.
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Horalog 2.0 Quick Demo"));
  demo::DemoInstance instance;
  if (!instance.Acquire()) return 0;
  // An installed copy keeps its help in share/horalog and its documents in share/doc/horalog,
  // any other copy both beside itself.
  const QString programFolder = QCoreApplication::applicationDirPath();
  demo::TformMain formMain(
      demo::DemoAddresses::In(core::ResourceFolder(programFolder), core::DocFolder(programFolder)));
  QObject::connect(&instance, &demo::DemoInstance::raiseRequested, &formMain,
                   &demo::TformMain::BringToFront);
  formMain.show();
  return app.exec();
}
