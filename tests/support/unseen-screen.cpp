// Renders the tracker's window as it counts on a desktop that hides the application in front:
// run without DISPLAY on the offscreen platform, the real desktop backend finds no X server.
// scripts/screenshots runs it.
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "options/OptionSettings.h"
#include "platform/Desktop.h"
#include "tracker/TformHoralog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  core::FormatSettings::SetCurrent(core::FormatSettings::FromSystemLocale());
  QTemporaryDir dir;
  core::FormStorage::OpenSettings()->clear();
  const auto desktop = platform::CreateDesktop();
  core::SystemClock clock;
  options::OptionSettings options;
  tracker::TformHoralog w(*desktop, clock, options, dir.path(), dir.path());
  w.show();
  QApplication::processEvents();
  w.edUser->setText(QStringLiteral("anna"));
  w.btStartClick();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 3200) {
    QApplication::processEvents();
    QThread::msleep(50);
  }
  w.grab().save(out.filePath(QStringLiteral("main-window-unseen.png")));
  w.btStopClick();
  return desktop->ForegroundVisible() ? 1 : 0;
}
