#include "WindowFixture.h"

#include "tracker/Glyphs.h"
#include "tracker/StatusPanels.h"
#include "tracker/TrayFrames.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A tray of a real X server: one trayer for all tests of this program, so that the tray
// never goes away between two of them.
class TrayTest : public WindowFixture {
 protected:
  static void SetUpTestSuite() {
    tray_ = new QProcess;
    tray_->start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                  QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                  QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
                  QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")});
    tray_->waitForStarted(5000);
  }
  static void TearDownTestSuite() {
    tray_->kill();
    tray_->waitForFinished();
    delete tray_;
  }
  void SetUp() override {
    WindowFixture::SetUp();
    QElapsedTimer t;
    t.start();
    while (!QSystemTrayIcon::isSystemTrayAvailable() && t.elapsed() < 10000) QTest::qWait(100);
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
  }
  static QProcess* tray_;
};

QProcess* TrayTest::tray_ = nullptr;

// A double click on the tray icon runs the default item: it hides the shown window and
// restores the hidden one.
TEST_F(TrayTest, DoubleClickTogglesHideAndRestore) {
  auto& w = Start();
  ASSERT_TRUE(w.isVisible());
  emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.popMainMenu->defaultAction(), w.mnRestore);
  emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.popMainMenu->defaultAction(), w.mnHide);
  emit w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_FALSE(w.isVisible());
}

// Hiding stores the placement, and the window comes back where it was.
TEST_F(TrayTest, HideStoresPlacement) {
  auto& w = Start();
  w.move(200, 150);
  w.mnHideClick();
  ASSERT_FALSE(w.isVisible());
  EXPECT_EQ(core::FormStorage::OpenSettings()->value(QStringLiteral("Options/NormPos")).toString(),
            QStringLiteral("200,150,332,228"));
  w.move(10, 10);
  w.mnRestoreClick();
  QTest::qWait(200);
  EXPECT_EQ(w.pos(), QPoint(200, 150));
}

// How many pixels of two pictures of the same size differ by more than a rounding.
int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
          std::abs(qBlue(p) - qBlue(q)) > 8)
        ++n;
    }
  }
  return n;
}

// Frames kept by the X server look in the tray as the toolkit paints them, over the tray's
// own background, and each step shows the next one.
TEST_F(TrayTest, KeptFramesLookAsPainted) {
  const std::unique_ptr<platform::Desktop> desktop = platform::CreateDesktop();
  const QIcon still = tracker::TrayIcon();
  QSystemTrayIcon tray(still);
  tray.show();
  QWidget* window = nullptr;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 10000) {
    window = tracker::TrayFrames::ToolkitTrayWindow();
    if (window && window->windowHandle() && window->windowHandle()->isExposed()) break;
    QTest::qWait(50);
  }
  ASSERT_TRUE(window && window->windowHandle()->isExposed());
  const auto grab = [window] {
    QTest::qWait(150);
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };

  tracker::TrayFrames frames(tray, *desktop, still);
  frames.SetFrames(tracker::TrayAnimation());
  frames.Animate(true);
  ASSERT_TRUE(frames.kept());
  QImage before = grab();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    frames.Step();
    frames.Send();
    const QImage drawn = grab();
    EXPECT_GT(DifferentPixels(drawn, before), 0);
    window->repaint();  // the toolkit paints the current frame itself
    EXPECT_EQ(DifferentPixels(drawn, grab()), 0);
    before = drawn;
  }
  frames.Animate(false);
  EXPECT_EQ(tray.icon().cacheKey(), still.cacheKey());
}

// The running time's digits changed on the X server look as the panel paints itself.
TEST_F(TrayTest, DigitsOnServerLookAsPainted) {
  const std::unique_ptr<platform::Desktop> desktop = platform::CreateDesktop();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new tracker::StatusPanels({{65, Qt::AlignHCenter}, {60, Qt::AlignLeft}}, &window);
  layout->addStretch(1);
  layout->addWidget(bar);
  window.resize(160, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  bar->KeepDigits(*desktop);
  QLabel* time = bar->panel(1);
  const auto onScreen = [&] {
    QTest::qWait(150);
    const QRect r(time->mapTo(&window, QPoint(0, 0)), time->size());
    return window.screen()
        ->grabWindow(window.winId(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const auto painted = [&] { return time->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  bar->setPanelText(1, QStringLiteral("00:00:58"));
  bar->Send();
  EXPECT_EQ(onScreen(), painted());
  for (const char* next : {"00:00:59", "00:01:00"}) {
    SCOPED_TRACE(next);
    bar->setPanelText(1, QString::fromLatin1(next));
    ASSERT_TRUE(bar->digitsKept(1));
    bar->Send();
    EXPECT_EQ(onScreen(), painted());
  }
}

}  // namespace

namespace {

// The tray's animation steps every half second while counting; the still icon needs no
// half seconds.
TEST_F(TrayTest, TimerPacedByAnimation) {
  auto& w = Start();
  w.btStartClick();
  ASSERT_TRUE(w.Counting());
  ASSERT_TRUE(w.trayFrames().animating());
  EXPECT_EQ(w.TimerHoralog->interval(), 500);
  w.btStopClick();
  EXPECT_EQ(w.TimerHoralog->interval(), 1000);
}

}  // namespace
