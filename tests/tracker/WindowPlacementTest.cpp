#include "WindowFixture.h"

#include "tracker/WindowRules.h"

#include <QMouseEvent>
#include <QScreen>

namespace {

// A bar of 30 pixels along the bottom of the screen that only the bar itself tells of: the
// window manager states no work area (i3), so the toolkit takes the whole screen as available.
class PlacementFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    screen_ = QGuiApplication::primaryScreen()->geometry();
    desktop_.reserved.desktop = screen_.size();
    desktop_.reserved.struts = {{0, 0, 0, kBar, 0, 0, 0, 0, 0, 0, 0, screen_.width() - 1}};
    area_ = QRect(screen_.x(), screen_.y(), screen_.width(), screen_.height() - kBar);
  }
  // The stored place of the main window, as the settings hold it.
  void StorePlace(const QRect& r) {
    core::FormStorage s;
    s.WritePlacement(r, screen_.size(), false);
    s.Sync();
  }
  static constexpr int kBar = 30;
  QRect screen_;
  QRect area_;
};

// The first start puts the window above the bar, not under it.
TEST_F(PlacementFixture, FirstPlaceIsAboveABarTheToolkitDoesNotKnow) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), screen_);
  auto& w = Start();
  EXPECT_EQ(w.frameGeometry().right(), area_.right());
  EXPECT_EQ(w.frameGeometry().bottom(), area_.bottom() - 8);
}

// A stored place on no screen (another monitor set-up) or under the bar is brought whole into
// the work area; one inside it is kept.
TEST_F(PlacementFixture, StoredPlaceComesBackOntoTheScreen) {
  struct C {
    const char* what;
    QRect stored;
    QPoint expected;
  } cases[] = {
      {"inside", {300, 200, 132, 78}, {300, 200}},
      {"on a screen that is gone", {3000, 2000, 132, 78}, {0, 0}},
      {"under the bar", {100, 0, 132, 78}, {100, 0}},
      {"beyond the left edge", {-500, 100, 132, 78}, {0, 100}},
  };
  cases[1].expected = QPoint(area_.right() + 1 - 132, area_.bottom() + 1 - 78);
  cases[2].stored.moveTop(screen_.bottom() - 40);
  cases[2].expected.setY(area_.bottom() + 1 - 78);
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    StorePlace(c.stored);
    auto& w = Start();
    EXPECT_EQ(w.pos(), c.expected);
    Close();
  }
}

// Showing and hiding again and again leaves the window where it was, and the stored place is
// the window's outer rectangle.
TEST_F(PlacementFixture, ShowingAgainKeepsThePlace) {
  auto& w = Start();
  w.placer().Place(&w, QPoint(400, 300));
  for (int i = 0; i < 3; ++i) {
    w.mnHideClick();  // saves; without a tray here the window is hidden by hand
    w.hide();
    w.mnRestoreClick();
    QApplication::processEvents();
    EXPECT_EQ(w.pos(), QPoint(400, 300));
  }
  EXPECT_EQ(core::FormStorage().ReadPlacement(), w.frameGeometry());
}

// The choice dialog over a main window that sits low stays above the bar, frame and all.
TEST_F(PlacementFixture, ChoiceDialogStaysAboveTheBar) {
  auto& w = Start();
  w.move(area_.right() + 1 - 132, screen_.bottom() + 1 - 78);  // half under the bar
  QRect seen;
  QTimer::singleShot(0, &w, [&] {
    QTest::qWait(50);  // the frame is learnt once the dialog is on the screen
    seen = w.formInputStrings->frameGeometry();
    w.formInputStrings->reject();
  });
  w.imSelectUserClick();
  ASSERT_TRUE(seen.isValid());
  EXPECT_TRUE(area_.contains(seen))
      << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
  EXPECT_EQ(seen.right(), w.frameGeometry().right() - 10);
}

// The reminder popup ends 8 pixels above the bar, its frame counted: its OK button can be
// reached.
TEST_F(PlacementFixture, MessagePopupStaysAboveTheBar) {
  auto& w = Start();
  w.ShowMessagePopup(QStringLiteral("Take a break for 5 minutes"));
  QApplication::processEvents();
  const QRect popup = w.FormMessage->frameGeometry();
  EXPECT_EQ(popup.bottom(), area_.bottom() - 8);
  EXPECT_EQ(popup.right(), area_.right());
  const QRect ok(w.FormMessage->btOK->mapToGlobal(QPoint(0, 0)), w.FormMessage->btOK->size());
  EXPECT_TRUE(area_.contains(ok));
}

}  // namespace

namespace {

// Where the window manager has the window is where it is, also when the toolkit heard nothing of
// a move: the stored place, the choice dialog and a header drag start from there.
TEST_F(WindowFixture, ThePlaceIsTheWindowManagers) {
  auto& w = Start();
  w.move(0, 0);
  QApplication::processEvents();
  desktop_.windowFrames[w.winId()] = QRect(500, 400, 132, 78);
  w.mnHideClick();
  EXPECT_EQ(core::FormStorage().ReadPlacement(), QRect(500, 400, 132, 78));

  QRect dialog;
  QTimer::singleShot(0, &w, [&] {
    QTest::qWait(50);  // the frame is learnt once the dialog is on the screen
    dialog = w.formInputStrings->frameGeometry();
    w.formInputStrings->reject();
  });
  w.imSelectUserClick();
  EXPECT_EQ(dialog.right(), 500 + 132 - 1 - 10);
  EXPECT_EQ(dialog.bottom(), 400 + 78 - 1 - 10);

  const QPoint grab(60, 8);
  QTest::mousePress(w.lServiceCaption, Qt::LeftButton, {}, grab);
  const QPoint from = w.lServiceCaption->mapToGlobal(grab);
  QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(30, -20)),
                   QPointF(from + QPoint(30, -20)), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w.lServiceCaption, &move);
  EXPECT_EQ(w.pos(), QPoint(530, 380));
  QTest::mouseRelease(w.lServiceCaption, Qt::LeftButton, {}, grab);
}

}  // namespace

namespace {

// Where the compositor places the windows (Wayland), the program moves none of them, not even
// into the work area, and a drag of the header is the compositor's: the window stays put.
TEST_F(PlacementFixture, CompositorPlacesTheWindows) {
  auto& w = Start();
  w.placer().SetPlacesWindows(false);
  const QPoint before = w.pos();
  w.placer().Place(&w, QPoint(3000, 2000));
  EXPECT_EQ(w.pos(), before);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 8),
                    w.pHeader->mapToGlobal(QPointF(40, 8)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w.pHeader, &press);
  EXPECT_EQ(w.headerDrag().DragX, -1);
  QMouseEvent move(QEvent::MouseMove, QPointF(140, 108), w.pHeader->mapToGlobal(QPointF(140, 108)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.pHeader, &move);
  EXPECT_EQ(w.pos(), before);
}

}  // namespace
