// Shows the tracker's windows and the quick demo's one after another on the platform it is
// started on, with the frames that the programs choose for themselves, and says for each on its
// output whether it got a frame of ours: "shown NAME framed|unframed WIDTHxHEIGHT TITLE". Each
// stays up for the milliseconds given as the first argument (a picture of the screen can be
// taken meanwhile). wayland-frames.sh runs it on GNOME, sway and weston without X.
#include "core/FormStorage.h"
#include "demo/DemoAddresses.h"
#include "demo/TformMain.h"
#include "options/OptionSettings.h"
#include "options/TformOptions.h"
#include "platform/fake/FakeDesktopWithPictures.h"
#include "tracker/TformHoralog.h"
#include "widgets/TitleBar.h"
#include "widgets/WindowFrames.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

int hold = 1000;

void Show(const char* name, QWidget* window) {
  QTextStream out(stdout);
  if (!window || !QTest::qWaitForWindowExposed(window, 10000)) {
    out << "missing " << name << Qt::endl;
    return;
  }
  // Painted and committed before anybody looks.
  QTest::qWait(300);
  const bool framed =
      window->findChild<widgets::TitleBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
  out << "shown " << name << (framed ? " framed " : " unframed ") << window->width() << 'x'
      << window->height() << ' ' << widgets::TitleBar::ShownTitle(*window) << Qt::endl;
  QTest::qWait(hold);
}

}  // namespace

int main(int argc, char** argv) {
  widgets::PrepareWindowFrames(argc, argv);
  QApplication app(argc, argv);
  const bool own = widgets::InstallWindowFrames();
  if (argc > 1) hold = QByteArray(argv[1]).toInt();
  QTextStream out(stdout);
  out << "platform " << QGuiApplication::platformName() << " frames " << (own ? "ours" : "others")
      << " variable "
      << (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION") ? "kept" : "gone")
      << Qt::endl;

  QTemporaryDir dir;
  core::FormStorage::OpenSettings()->clear();
  platform::FakeDesktopWithPictures desktop;
  desktop.logOnName = QStringLiteral("anna");
  core::SystemClock clock;
  options::OptionSettings options;
  tracker::TformHoralog w(desktop, clock, options, dir.path(), dir.path());
  w.show();
  Show("main", &w);

  w.formOptions->show();
  Show("options", w.formOptions);
  w.formOptions->hide();

  QTimer::singleShot(0, &w, [&] {
    Show("statistics", w.formStatistic);
    if (w.formStatistic) w.formStatistic->reject();
  });
  w.btStatisticClick();

  {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Horalog 2.0"),
                    QStringLiteral("The statistics file cannot be written."), QMessageBox::Ok, &w);
    box.show();
    Show("messagebox", &box);
  }

  QTimer::singleShot(0, &w, [&] {
    Show("choice", w.formInputStrings);
    w.formInputStrings->reject();
  });
  w.formInputStrings->ChooseString(QStringLiteral("Enter Comment"),
                                   {QStringLiteral("tea"), QStringLiteral("call the office")}, true,
                                   w.geometry());

  w.ShowMessagePopup(QStringLiteral("Take a break for 5 minutes"));
  if (w.FormMessage->isVisible()) Show("reminder", w.FormMessage);
  w.FormMessage->hide();

  // The quick demo, a program of its own that frames its window the same way.
  demo::TformMain tour(demo::DemoAddresses::In(dir.path(), dir.path()),
                       [](const QUrl&) { return true; });
  tour.show();
  Show("demo", &tour);
  out << "done" << Qt::endl;
  return 0;
}
