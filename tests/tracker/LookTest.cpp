#include "WindowFixture.h"

#include "tracker/AccessibleNames.h"
#include "tracker/StatusPanels.h"

#include <QAccessible>
#include <QImage>
#include <QStyleFactory>

namespace {

// The darkest and the lightest pixel of a widget as it paints itself.
std::pair<int, int> Lightness(QWidget* w) {
  const QImage image = w->grab().toImage();
  int darkest = 255, lightest = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int l = QColor(image.pixel(x, y)).lightness();
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
  return {darkest, lightest};
}

// The header's caption is white on teal, whatever palette and style the desktop gives the
// application, before or after the window was made.
TEST_F(WindowFixture, HeaderCaptionIsWhite) {
  QPalette dark = QApplication::palette();
  dark.setColor(QPalette::WindowText, Qt::black);
  dark.setColor(QPalette::Text, Qt::black);
  const QPalette before = QApplication::palette();
  QApplication::setPalette(dark);
  auto& w = Start();
  struct Case {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"as made", [] {}},
      {"a palette of the desktop", [&] { QApplication::setPalette(dark); }},
      {"a style of the desktop",
       [] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }},
      {"a language switch", [&] { w.ApplyLanguageTexts(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    QApplication::processEvents();
    EXPECT_EQ(w.lServiceCaption->palette().color(w.lServiceCaption->foregroundRole()),
              QColor(Qt::white));
    // Teal is about 64 light: any darker pixel is a black text.
    const auto [darkest, lightest] = Lightness(w.lServiceCaption);
    EXPECT_GE(darkest, 60);
    EXPECT_GE(lightest, 200);
  }
  QApplication::setPalette(before);
}

// A countdown comment longer than its panel keeps its beginning: cut at the end, and whole in
// the panel's tooltip; a short one has no tooltip.
TEST_F(WindowFixture, LongCommentElidedAtTheEnd) {
  auto& w = Start();
  w.SelectService(2);
  QApplication::processEvents();
  auto* panel = static_cast<tracker::PanelLabel*>(w.pFormCountDown->StatusBar2->panel(0));
  const QString longComment = QStringLiteral("Anna is meeting with the whole team upstairs");
  struct Case {
    QString comment;
    bool cut;
  } cases[] = {{longComment, true}, {QStringLiteral("Tea"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment.toStdString());
    w.pFormCountDown->StatusBar2->setPanelText(0, c.comment);
    QApplication::processEvents();
    EXPECT_EQ(w.pFormCountDown->StatusBar2->panelText(0), c.comment);
    EXPECT_EQ(panel->elided(), c.cut);
    EXPECT_EQ(panel->toolTip(), c.cut ? c.comment : QString());
  }
  // What is shown is the comment's beginning: two comments that begin alike look alike,
  // however they go on.
  w.pFormCountDown->StatusBar2->setPanelText(0, longComment);
  QApplication::processEvents();
  const QImage shown = panel->grab().toImage();
  w.pFormCountDown->StatusBar2->setPanelText(
      0, longComment.left(30) + QStringLiteral(" in the big room, at ten"));
  QApplication::processEvents();
  EXPECT_EQ(panel->grab().toImage(), shown) << "the comment is not shown from its beginning";
}

// A locked field is told from an editable one at a glance: its background is clearly darker
// than a field's white, and typing into it changes nothing.
TEST_F(WindowFixture, LockedFieldsLookLocked) {
  auto& w = Start();
  const QColor editable = w.edUser->palette().color(QPalette::Base);
  w.btStartClick();
  ASSERT_TRUE(w.Counting());
  const QColor locked = w.edUser->palette().color(QPalette::Base);
  EXPECT_TRUE(w.edUser->isReadOnly());
  QTest::keyClicks(w.edUser, QStringLiteral("x"));
  EXPECT_EQ(w.edUser->text(), QStringLiteral("anna"));
  EXPECT_GE(editable.lightness() - locked.lightness(), 30)
      << locked.name().toStdString() << " against " << editable.name().toStdString();
  w.btStopClick();
  EXPECT_EQ(w.edUser->palette().color(QPalette::Base), editable);
  EXPECT_FALSE(w.edUser->isReadOnly());
  // The countdown's fields while it runs.
  w.SelectService(2);
  w.pFormCountDown->edTimeCountDown->setText(QStringLiteral("5"));
  w.pFormCountDown->btCountDownStartClick();
  for (QLineEdit* e : {w.pFormCountDown->edTimeAlarmHour, w.pFormCountDown->edTimeAlarmMinute,
                       w.pFormCountDown->edTimeCountDown})
    EXPECT_GE(editable.lightness() - e->palette().color(QPalette::Base).lightness(), 30)
        << e->objectName().toStdString();
  w.pFormCountDown->btCountDownStopClick();
}

// Screen readers: the reminder popup is an alert named by its caption that carries its text,
// the pictures in front of the countdown's inputs are pictures, and the frames and status
// bars have names.
TEST_F(WindowFixture, RolesAndNamesForScreenReaders) {
  auto& w = Start();
  w.ShowMessagePopup(QStringLiteral("Take a break for 5 minutes"));
  QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(w.FormMessage);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->role(), QAccessible::AlertMessage);
  EXPECT_TRUE(popup->text(QAccessible::Name).startsWith(QStringLiteral("Horalog")));
  EXPECT_EQ(popup->text(QAccessible::Description), QStringLiteral("Take a break for 5 minutes"));
  for (QWidget* picture : {static_cast<QWidget*>(w.pFormCountDown->SpeedButton1),
                           static_cast<QWidget*>(w.pFormCountDown->SpeedButton2)}) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Graphic) << picture->objectName().toStdString();
    EXPECT_FALSE(i->text(QAccessible::Name).isEmpty());
  }
  for (QWidget* bar :
       {static_cast<QWidget*>(w.StatusBar1), static_cast<QWidget*>(w.pFormCountDown->StatusBar2)}) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::StatusBar) << bar->objectName().toStdString();
  }
  for (QWidget* frame : std::initializer_list<QWidget*>{
           w.pForm, w.pHeader, w.pFormHoralog, w.pFormCountDown, w.pFormCountDown->BevelMode1,
           w.pFormCountDown->BevelMode2, w.StatusBar1, w.pFormCountDown->StatusBar2}) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(frame);
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << frame->objectName().toStdString();
  }
  EXPECT_EQ(w.pFormCountDown->accessibleName(), QStringLiteral("Count Down"));
  EXPECT_EQ(w.pFormCountDown->BevelMode1->accessibleName(), QStringLiteral("Alarm"));
}

}  // namespace
