// What a new user meets in the first minute: the keyboard, the names of the controls, the
// small dialogs and the texts in the status bars.
#include "WindowFixture.h"

#include "tracker/HintPauseStyle.h"
#include "tracker/StatusPanels.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyle>

namespace {

using namespace std::chrono_literals;

// Starting the program and pressing Enter starts counting: the user field has the focus.
TEST_F(WindowFixture, EnterAtFirstStartStartsCounting) {
  auto& w = Start();
  w.activateWindow();
  EXPECT_EQ(w.focusWidget(), w.edUser);
  QTest::keyClick(w.focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w.Counting());
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  // back from the tray, the focus is in the user field again
  w.pFormCountDown->edTimeCountDown->setFocus();
  w.hide();
  w.mnRestoreClick();
  EXPECT_EQ(w.focusWidget(), w.edUser);
}

// Blanks around a name are no part of it; a name of blanks is no name.
TEST_F(WindowFixture, UserNameIsTrimmed) {
  {
    QFile f(dir_.filePath(QStringLiteral("hg20work.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[zed\t2001_3_7]\r\ntotal=01:00:00\r\n");
  }
  auto& w = Start();
  struct Case {
    const char* typed;
    bool canStart;
    const char* total;
  };
  for (const Case& c : {Case{" zed ", true, "01:00:00"}, Case{"   ", false, ""},
                        Case{"\tzed", true, "01:00:00"}, Case{"", false, ""}}) {
    SCOPED_TRACE(c.typed);
    w.edUser->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(w.btStart->isEnabled(), c.canStart);
    EXPECT_EQ(w.mnStart->isEnabled(), c.canStart);
    EXPECT_EQ(w.StatusBar1->panelText(1), QString::fromLatin1(c.total));
  }
  w.edUser->setText(QStringLiteral(" zed "));
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  clock_.Advance(3s);
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  EXPECT_TRUE(w.users().lines().contains(QStringLiteral("zed")));
  EXPECT_FALSE(w.users().lines().contains(QStringLiteral(" zed ")));
  w.edUser->setText(QStringLiteral("zed"));
  EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("01:00:03"));
}

// Screen readers and UI automation find every control by a name: its caption, or its hint
// where it shows only a picture; the names follow the texts.
TEST_F(WindowFixture, EveryControlHasAnAccessibleName) {
  auto& w = Start();
  for (QWidget* root : std::initializer_list<QWidget*>{&w, w.formInputStrings, w.FormMessage}) {
    for (QWidget* c : root->findChildren<QWidget*>()) {
      if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c) &&
          !qobject_cast<QListWidget*>(c))
        continue;
      if (c == w.Button1 || c == w.edLang) continue;  // outside the window, never seen
      if (!c->isVisibleTo(c->window())) continue;     // hidden for good
      // the edit of a spin box or a combo box is named by its owner
      if (qobject_cast<QAbstractSpinBox*>(c->parentWidget()) ||
          qobject_cast<QComboBox*>(c->parentWidget()))
        continue;
      SCOPED_TRACE(c->objectName().toStdString() + " " + c->metaObject()->className() + " in " +
                   (c->parentWidget() ? c->parentWidget()->objectName().toStdString() : ""));
      EXPECT_FALSE(c->accessibleName().isEmpty());
    }
  }
  EXPECT_EQ(w.btMinimize->accessibleName(), QStringLiteral("Minimize to system tray"));
  EXPECT_EQ(w.btStart->accessibleName(), QStringLiteral("Start"));
  EXPECT_EQ(w.edUser->accessibleName(), QStringLiteral("Enter user name"));
  EXPECT_EQ(w.formInputStrings->btOk->accessibleName(), QStringLiteral("Ok"));
  EXPECT_EQ(w.formInputStrings->edUser->accessibleName(), QStringLiteral("New"));
}

// Hints appear after 300 ms.
TEST(HintPause, ThreeHundredMilliseconds) {
  const QString before = QApplication::style()->name();
  tracker::InstallHintPause(300);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 300);
  auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->baseStyle()->name(), before);
}

// The time panels hold the longest time of a day in the window's font, within the window.
TEST_F(WindowFixture, TimePanelsFitTheirTexts) {
  auto& w = Start();
  for (tracker::StatusPanels* bar : {w.StatusBar1, w.pFormCountDown->StatusBar2}) {
    SCOPED_TRACE(bar->objectName().toStdString());
    QLabel* time = bar->panel(1);
    const int text = time->fontMetrics().horizontalAdvance(QStringLiteral("23:59:59"));
    EXPECT_GE(time->contentsRect().width() - 2 * time->indent(), text);
  }
  EXPECT_LE(w.StatusBar1->panel(0)->width() + w.StatusBar1->panel(1)->width() + 1,
            w.StatusBar1->width());
}

// Return in the list chooses the entry, as Ok does.
TEST_F(WindowFixture, ReturnInTheListChooses) {
  auto& w = Start();
  w.pFormCountDown->slCountDownComment.Assign({QStringLiteral("call"), QStringLiteral("tea")});
  QTimer::singleShot(0, &w, [&w] {
    auto& d = *w.formInputStrings;
    d.lbUsers->setFocus();
    d.lbUsers->setCurrentRow(1);
    QTest::keyClick(d.lbUsers, Qt::Key_Return);
    if (d.isVisible()) d.reject();
  });
  QTest::mouseClick(w.pFormCountDown->btInputComment, Qt::LeftButton);
  EXPECT_EQ(w.pFormCountDown->edCountDownComment->text(), QStringLiteral("tea"));
}

// A deletion confirmed with Yes stays when Ok is pressed with an empty field; the box asks
// its question in the body and names the entry.
TEST_F(WindowFixture, DeletionKeptWithEmptyText) {
  auto& w = Start();
  w.pFormCountDown->slCountDownComment.Assign({QStringLiteral("call"), QStringLiteral("tea")});
  QTimer::singleShot(0, &w, [&w] {
    auto& d = *w.formInputStrings;
    d.lbUsers->setCurrentRow(0);
    // the real box, answered with Yes
    QTimer::singleShot(0, &d, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), QStringLiteral("Delete \"call\" from the list?"));
      box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(d.btDelete, Qt::LeftButton);
    d.edUser->setFocus();
    d.edUser->clear();
    QTest::mouseClick(d.btOk, Qt::LeftButton);
    if (d.isVisible()) d.reject();
  });
  QTest::mouseClick(w.pFormCountDown->btInputComment, Qt::LeftButton);
  EXPECT_EQ(w.pFormCountDown->slCountDownComment.lines(), QStringList{QStringLiteral("tea")});
  EXPECT_EQ(w.pFormCountDown->edCountDownComment->text(), QString());
}

// The small dialogs are dialogs: no minimise or maximise button, and a title that fits.
TEST_F(WindowFixture, DialogWindowsFitTheirTitles) {
  auto& w = Start();
  auto& d = *w.formInputStrings;
  EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
  const QString title = QStringLiteral("Enter a comment for the countdown alarm");
  QTimer::singleShot(0, &w, [&d, title] {
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(d.width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
    EXPECT_EQ(d.btOk->geometry().right(), d.width() - 5);
    EXPECT_FALSE(d.btOk->autoRaise());
    d.reject();
  });
  d.ChooseString(title, {}, true, w.geometry());
  EXPECT_FALSE(w.FormMessage->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// The popup closes with Esc.
TEST_F(WindowFixture, PopupClosesWithEscape) {
  auto& w = Start();
  w.ShowMessagePopup(QStringLiteral("Time for a break"));
  ASSERT_TRUE(w.FormMessage->isVisible());
  w.FormMessage->activateWindow();
  QTest::keyClick(w.FormMessage, Qt::Key_Escape);
  EXPECT_FALSE(w.FormMessage->isVisible());
}

// Input the countdown does not take is explained in the status bar, besides the beep; the
// explanation goes once the field changes.
TEST_F(WindowFixture, CountDownInputExplained) {
  auto& w = Start();
  w.SelectService(2);
  struct Case {
    const char* minutes;
    const char* hour;
    const char* minute;
    const char* said;
  };
  for (const Case& c :
       {Case{"abc", "", "", "Minutes: 0 to 255"}, Case{"256", "", "", "Minutes: 0 to 255"},
        Case{"-5", "", "", "Minutes: 0 to 255"}, Case{"1.5", "", "", "Minutes: 0 to 255"},
        Case{"", "24", "00", "Alarm: 0:00 to 23:59"}, Case{"", "7", "x", "Alarm: 0:00 to 23:59"}}) {
    SCOPED_TRACE(c.minutes);
    w.pFormCountDown->edTimeCountDown->setText(QString::fromLatin1(c.minutes));
    w.pFormCountDown->edTimeAlarmHour->setText(QString::fromLatin1(c.hour));
    w.pFormCountDown->edTimeAlarmMinute->setText(QString::fromLatin1(c.minute));
    EXPECT_FALSE(w.pFormCountDown->StatusBar2->simpleMode());
    const int beeps = desktop_.beeps;
    QTest::mouseClick(w.pFormCountDown->btCountDownStart, Qt::LeftButton);
    EXPECT_FALSE(w.CountDownActive());
    EXPECT_EQ(desktop_.beeps, beeps + 1);
    EXPECT_TRUE(w.pFormCountDown->StatusBar2->simpleMode());
    EXPECT_EQ(w.pFormCountDown->StatusBar2->simpleText(), QString::fromLatin1(c.said));
  }
  w.pFormCountDown->edTimeAlarmMinute->clear();
  EXPECT_FALSE(w.pFormCountDown->StatusBar2->simpleMode());
}

// A stopped countdown leaves the tray hint of the counting, not its last time.
TEST_F(WindowFixture, TrayHintAfterCountDownStop) {
  auto& w = Start();
  w.pFormCountDown->edTimeCountDown->setText(QStringLiteral("5"));
  w.pFormCountDown->btCountDownStartClick();
  clock_.Advance(3s);
  w.pFormCountDown->TimerCountDownTimer();
  EXPECT_TRUE(w.trayIcon()->toolTip().contains(QStringLiteral("00:04:57")));
  w.pFormCountDown->btCountDownStopClick();
  EXPECT_EQ(w.trayIcon()->toolTip(), QStringLiteral("Horalog 2.0"));

  QTest::mouseClick(w.btStart, Qt::LeftButton);
  w.pFormCountDown->btCountDownStartClick();
  w.pFormCountDown->TimerCountDownTimer();
  w.pFormCountDown->btCountDownStopClick();
  EXPECT_EQ(w.trayIcon()->toolTip(), QStringLiteral("anna ") + w.StatusBar1->panelText(1));
  QTest::mouseClick(w.btStop, Qt::LeftButton);
}

// The program's folder cannot be written: the user is told once where the time is kept.
TEST_F(WindowFixture, DataFolderElsewhereToldOnce) {
  auto& w = Start();
  const auto notices = [&w] {
    return w.findChildren<QMessageBox*>(QStringLiteral("DataFolderNotice")).size();
  };
  w.TellDataFolder(QStringLiteral("Read-only file system"));
  ASSERT_EQ(notices(), 1);
  const auto* box = w.findChild<QMessageBox*>(QStringLiteral("DataFolderNotice"));
  EXPECT_TRUE(box->text().contains(QStringLiteral("Read-only file system")));
  EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(dir_.path())));
  delete box;
  w.TellDataFolder(QStringLiteral("Read-only file system"));
  EXPECT_EQ(notices(), 0);
}

}  // namespace

namespace {

// F1 where no program shows web pages names that problem, not a missing file.
TEST_F(WindowFixture, HelpWithoutViewer) {
  QDir(dir_.path()).mkpath(QStringLiteral("help"));
  QFile page(dir_.filePath(QStringLiteral("help/horalog.html")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html></html>");
  page.close();
  auto& w = Start();
  // the offscreen platform has no program for web pages
  w.HelpContents1->trigger();
  auto* box = w.findChild<QMessageBox*>(QStringLiteral("ErrorBox"));
  ASSERT_NE(box, nullptr);
  const QString said = box->text();
  box->accept();
  EXPECT_TRUE(said.startsWith(QStringLiteral("No program to show help pages was found.")))
      << said.toStdString();
}

}  // namespace
