#include "demo/TformMain.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTest>
#include <memory>

namespace {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    addresses_ = {QStringLiteral("/opt/horalog/doc/README.md"),
                  QStringLiteral("/opt/horalog/help/horalog.html"),
                  QStringLiteral("/opt/horalog/doc/languages.md"),
                  QStringLiteral("/opt/horalog/doc/lexor.md")};
    w_ = std::make_unique<demo::TformMain>(addresses_, [this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    });
    w_->show();
    QApplication::setActiveWindow(w_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  }

  void GoTo(int page) {
    while (w_->tour().index() < page) w_->btNextClick();
    QApplication::processEvents();
  }

  demo::DemoAddresses addresses_;
  std::vector<QUrl> opened_;
  std::unique_ptr<demo::TformMain> w_;
};

// At start the first page shows with the counter at 0/10, Previous off and Next on, and
// Next has the focus.
TEST_F(DemoWindow, StartsOnTheFirstPage) {
  EXPECT_EQ(w_->windowTitle(), QStringLiteral("Horalog 2.0 Quick Demo"));
  EXPECT_EQ(w_->Notebook->count(), 11);
  EXPECT_EQ(w_->Notebook->currentIndex(), 0);
  EXPECT_EQ(w_->lPage->text(), QStringLiteral("0/10"));
  EXPECT_FALSE(w_->btPrev->isEnabled());
  EXPECT_TRUE(w_->btNext->isEnabled());
  EXPECT_TRUE(w_->btClose->isEnabled());
  // Enter steps on from the start.
  EXPECT_EQ(QApplication::focusWidget(), w_->btNext);
  QTest::keyClick(w_->btNext, Qt::Key_Return);
  EXPECT_EQ(w_->lPage->text(), QStringLiteral("1/10"));
  QTest::keyClick(w_->btNext, Qt::Key_Space);
  EXPECT_EQ(w_->lPage->text(), QStringLiteral("2/10"));
}

// The window has a fixed size, at least the designed one, with the strip, the bar and the
// page area in their places, and opens in the middle of the screen.
TEST_F(DemoWindow, FixedLayout) {
  EXPECT_EQ(w_->minimumSize(), w_->maximumSize());
  EXPECT_GE(w_->width(), 510);
  EXPECT_GE(w_->height(), 305);
  EXPECT_GE(w_->Notebook->width(), 469);
  EXPECT_GE(w_->Notebook->height(), 273);
  EXPECT_EQ(w_->Notebook->x(), 41);
  EXPECT_EQ(w_->lPage->size(), QSize(41, 18));
  EXPECT_EQ(w_->btPrev->parentWidget()->height(), 32);
  EXPECT_EQ(w_->btPrev->parentWidget()->y() + 32, w_->height());
  EXPECT_LT(w_->btNext->x(), w_->btClose->x());
  // Centred on the screen.
  const QPoint centre = w_->screen()->availableGeometry().center();
  EXPECT_LE((w_->frameGeometry().center() - centre).manhattanLength(), 4)
      << "frame " << w_->frameGeometry().x() << "," << w_->frameGeometry().y() << " "
      << w_->frameGeometry().width() << "x" << w_->frameGeometry().height() << ", window "
      << w_->geometry().x() << "," << w_->geometry().y() << ", available centre " << centre.x()
      << "," << centre.y();
}

// Ten times Next reaches the last page, where Next is off; ten times Previous comes back to
// 0/10. Clicks on a button that is off change nothing.
TEST_F(DemoWindow, NextAndPreviousRoundTrip) {
  for (int i = 1; i <= 10; ++i) {
    QTest::mouseClick(w_->btNext, Qt::LeftButton);
    EXPECT_EQ(w_->lPage->text(), QStringLiteral("%1/10").arg(i));
    EXPECT_TRUE(w_->btPrev->isEnabled());
  }
  EXPECT_FALSE(w_->btNext->isEnabled());
  QTest::mouseClick(w_->btNext, Qt::LeftButton);
  EXPECT_EQ(w_->Notebook->currentIndex(), 10);
  for (int i = 9; i >= 0; --i) {
    QTest::mouseClick(w_->btPrev, Qt::LeftButton);
    EXPECT_EQ(w_->lPage->text(), QStringLiteral("%1/10").arg(i));
    EXPECT_TRUE(w_->btNext->isEnabled());
  }
  EXPECT_FALSE(w_->btPrev->isEnabled());
  EXPECT_EQ(w_->Notebook->currentIndex(), 0);
}

// The arrow keys and the page keys step, also while a control of the page has the focus;
// Esc closes the window.
TEST_F(DemoWindow, Keyboard) {
  struct Case {
    Qt::Key key;
    int page;
  };
  const Case cases[] = {{Qt::Key_Right, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_Right, 3},
                        {Qt::Key_Left, 2},  {Qt::Key_PageUp, 1},   {Qt::Key_Left, 0},
                        {Qt::Key_Left, 0},  {Qt::Key_PageUp, 0}};
  for (const Case& c : cases) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w_.get();
    QTest::keyClick(target, c.key);
    EXPECT_EQ(w_->Notebook->currentIndex(), c.page) << "key " << c.key;
  }
  GoTo(10);
  w_->cbAutoStart->setFocus();
  QTest::keyClick(w_->cbAutoStart, Qt::Key_Left);
  EXPECT_EQ(w_->Notebook->currentIndex(), 9);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w_->isVisible());
}

// Close ends the tour.
TEST_F(DemoWindow, CloseButton) {
  QTest::mouseClick(w_->btClose, Qt::LeftButton);
  EXPECT_FALSE(w_->isVisible());
}

// Every page carries its heading and its where-to-find line as the tour gives them.
TEST_F(DemoWindow, HeadingsAndWhereToFind) {
  struct Case {
    const char* heading;
    const char* where;
  };
  const Case cases[] = {
      {"Introduction", nullptr},
      {"1. Starting", "Just press Start"},
      {"2. Menu", "Right-click on \nHoralog tray icon \nto access the menu"},
      {"3. Task List", "Menu \nHoralog ->Options \nTask List page "},
      {"4. Statistics\nTable", "Menu \nHoralog->Statistics\n\"View as table\""},
      {"5. Statistics\nGraph", "Menu \nHoralog->Statistics\n\"View as graph\""},
      {"6. Statistics\nDetail", "Menu \nHoralog->Statistics\n\"Detail view\""},
      {"7. Health Alarm", "Customizing:\nHoralog menu->Options \nHealth Alarm page "},
      {"8. Alarm & CountDown", "Selecting:\npress Select Service and \nchoose Count Down"},
      {"9. MultiLanguage", "Selecting:\nmenu Help->Languages"},
      {"10. Default\n Options", "Menu \nHoralog->Options \npage Horalog"},
  };
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    QWidget* page = w_->Notebook->widget(i);
    auto* heading = page->findChild<QLabel*>(QStringLiteral("lHeading"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), QString::fromUtf8(cases[i].heading));
    auto* where = page->findChild<QLabel*>(QStringLiteral("lWhere"));
    if (!cases[i].where) {
      EXPECT_FALSE(where);
    } else {
      ASSERT_TRUE(where);
      EXPECT_EQ(where->accessibleName(), QString::fromUtf8(cases[i].where));
    }
  }
}

// The pictures of the tracker's windows are embedded in the program: none is missing.
TEST_F(DemoWindow, PicturesAreEmbedded) {
  int pictures = 0;
  for (QLabel* label : w_->findChildren<QLabel*>()) {
    if (!label->objectName().startsWith(QLatin1Char('p'))) continue;
    if (!label->objectName().contains(QLatin1Char('-'))) continue;
    SCOPED_TRACE(label->objectName().toStdString());
    ++pictures;
    EXPECT_FALSE(label->pixmap().isNull());
    EXPECT_GT(label->width(), 10);
  }
  EXPECT_EQ(pictures, 16);
}

// On every page, every text has the room it needs and stays inside the page.
TEST_F(DemoWindow, NothingClips) {
  for (int i = 0; i < 11; ++i) {
    GoTo(i);
    QWidget* page = w_->Notebook->currentWidget();
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (!child->isVisible()) continue;
      if (qobject_cast<QAbstractSpinBox*>(child->parentWidget())) continue;
      SCOPED_TRACE(
          QStringLiteral("page %1 %2 %3")
              .arg(i)
              .arg(QString::fromLatin1(child->metaObject()->className()), child->accessibleName())
              .toStdString());
      const QRect inPage(child->mapTo(page, QPoint(0, 0)), child->size());
      EXPECT_TRUE(page->rect().contains(inPage));
      EXPECT_GE(child->width(), child->minimumSizeHint().width());
      EXPECT_GE(child->height(), child->minimumSizeHint().height());
    }
  }
}

// Away from Windows the tour speaks of the log-in, on every page and in every hint.
TEST_F(DemoWindow, NoWindowsWordingElsewhere) {
  if (QSysInfo::kernelType() == QLatin1String("winnt"))
    GTEST_SKIP() << "on Windows the tour speaks of Windows";
  for (QWidget* child : w_->findChildren<QWidget*>()) {
    QString text = child->toolTip() + u' ' + child->accessibleName();
    if (auto* label = qobject_cast<QLabel*>(child)) text += u' ' + label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(child)) text += u' ' + button->text();
    EXPECT_FALSE(text.contains(QStringLiteral("Windows"))) << text.toStdString();
  }
}

// The live copy of the options starts as the options' defaults, with the options' hints.
TEST_F(DemoWindow, LiveOptionsDefaults) {
  for (QCheckBox* box : {w_->cbAutoStart, w_->cbAutoHide, w_->cbPauseScreenSaver, w_->cbShowIcons,
                         w_->cbAnimatedIcon, w_->cbRemindEvery, w_->cbRemindDone})
    EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
  EXPECT_EQ(w_->cbAutoStart->text(), QStringLiteral("Start Horalog automatically"));
  EXPECT_EQ(w_->cbAutoStart->toolTip(),
            QSysInfo::kernelType() == QLatin1String("winnt")
                ? QStringLiteral("Start Horalog automatically when Windows started")
                : QStringLiteral("Start Horalog automatically when you log in"));
  EXPECT_EQ(w_->cbRemindEvery->toolTip(),
            QStringLiteral("Every specified value you will receive message"));
  EXPECT_EQ(w_->edRemindEvery->value(), 30);
  EXPECT_EQ(w_->edRemindEvery->minimum(), 1);
  EXPECT_EQ(w_->edRemindEvery->maximum(), 600);
  EXPECT_EQ(w_->edRemindEvery->singleStep(), 5);
  EXPECT_EQ(w_->edRemindDone->value(), 6);
  EXPECT_EQ(w_->edRemindDone->minimum(), 1);
  EXPECT_EQ(w_->edRemindDone->maximum(), 24);
}

// Unchecking a reminder disables its number; checking it again enables it with the number
// unchanged.
TEST_F(DemoWindow, ReminderBoxesSwitchTheirNumbers) {
  GoTo(10);
  const std::pair<QCheckBox*, QSpinBox*> pairs[] = {{w_->cbRemindEvery, w_->edRemindEvery},
                                                    {w_->cbRemindDone, w_->edRemindDone}};
  for (auto [box, edit] : pairs) {
    SCOPED_TRACE(box->text().toStdString());
    edit->setValue(edit->value() + edit->singleStep());
    const int value = edit->value();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->value(), value);
  }
  // The other reminder is left alone.
  w_->cbRemindEvery->setChecked(false);
  EXPECT_TRUE(w_->edRemindDone->isEnabled());
}

// The live copy is only to try out: changing it writes no settings anywhere.
TEST_F(DemoWindow, NothingIsStored) {
  GoTo(10);
  w_->cbAutoStart->click();
  w_->cbRemindDone->click();
  w_->edRemindEvery->setValue(45);
  w_->close();
  w_.reset();
  // Only a configuration folder of the test's own can be looked at (ctest gives one).
  if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) GTEST_SKIP();
  const QDir config(qEnvironmentVariable("XDG_CONFIG_HOME"));
  EXPECT_EQ(config.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The preview beside "Animated icon in task bar" shows the animation when checked and the still
// icon when not, starting again at the first frame.
TEST_F(DemoWindow, AnimatedIconPreview) {
  GoTo(10);
  EXPECT_TRUE(w_->imAnimIcon->isVisible());
  EXPECT_FALSE(w_->imIcon->isVisible());
  QTest::qWait(1100);
  EXPECT_GT(w_->imAnimIcon->frame(), 0);
  w_->cbAnimatedIcon->click();
  EXPECT_FALSE(w_->imAnimIcon->isVisible());
  EXPECT_TRUE(w_->imIcon->isVisible());
  EXPECT_EQ(w_->imAnimIcon->frame(), 0);
  w_->cbAnimatedIcon->click();
  EXPECT_TRUE(w_->imAnimIcon->isVisible());
  EXPECT_FALSE(w_->imIcon->isVisible());
  EXPECT_EQ(w_->imAnimIcon->frame(), 0);
}

// Each link opens its address, by the mouse or by Enter; the pack logo names its address in
// its hint.
TEST_F(DemoWindow, LinksOpenTheirAddresses) {
  EXPECT_EQ(w_->lHomePage->text(), addresses_.homePage);
  EXPECT_EQ(w_->lHomePage2->text(), addresses_.secondHomePage);
  EXPECT_EQ(w_->lLanguagePage->text(), addresses_.languagePage);
  EXPECT_EQ(w_->imLexorLogo->toolTip(), addresses_.packHomePage);
  struct Case {
    int page;
    demo::LinkLabel* link;
    QString address;
  };
  const Case cases[] = {{0, w_->lHomePage, addresses_.homePage},
                        {0, w_->lHomePage2, addresses_.secondHomePage},
                        {9, w_->lLanguagePage, addresses_.languagePage},
                        {9, w_->imLexorLogo, addresses_.packHomePage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link->objectName().toStdString());
    GoTo(c.page);
    opened_.clear();
    QTest::mouseClick(c.link, Qt::LeftButton);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], QUrl::fromLocalFile(c.address));
    c.link->setFocus();
    QTest::keyClick(c.link, Qt::Key_Return);
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[1], QUrl::fromLocalFile(c.address));
    // A press that ends outside the link opens nothing.
    QTest::mousePress(c.link, Qt::LeftButton);
    QTest::mouseRelease(c.link, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(opened_.size(), 2u);
  }
}

// Screen readers find every control by its caption, its hint or its address.
TEST_F(DemoWindow, ControlsHaveAccessibleNames) {
  for (QWidget* widget : w_->findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (qobject_cast<QStackedWidget*>(widget)) continue;
    // The spin box speaks for its own edit field.
    if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) continue;
    EXPECT_FALSE(widget->accessibleName().isEmpty())
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
}

}  // namespace
