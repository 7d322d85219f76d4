#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFile>
#include <QMessageBox>

namespace {

void WriteStore(const QTemporaryDir& dir, const QByteArray& text) {
  QFile f(dir.filePath(QStringLiteral("hg20work.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// A later start with the countdown shown gives the keyboard to the countdown's first field,
// not to the hidden user field, where typing would change the user unseen.
TEST_F(WindowFixture, LaterStartFocusesTheShownService) {
  {
    auto& w = Start();
    w.edUser->setText(QStringLiteral("bob"));
    w.mnServiceCountDown->trigger();
    Close();
  }
  auto& w = Start();
  ASSERT_TRUE(w.pFormCountDown->isVisible());
  EXPECT_EQ(w.focusWidget(), w.pFormCountDown->edTimeAlarmHour);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
  EXPECT_EQ(w.edUser->text(), QStringLiteral("bob"));
  EXPECT_EQ(w.pFormCountDown->edTimeAlarmHour->text(), QStringLiteral("9"));
}

// Choosing a service moves the keyboard to it; the invisible focus sink is no stop of the Tab
// key and is named after what its focus means.
TEST_F(WindowFixture, ServiceChoiceAndTabNeverReachTheFocusSink) {
  auto& w = Start();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.mnServiceCountDown->trigger();
  EXPECT_EQ(QApplication::focusWidget(), w.pFormCountDown->edTimeAlarmHour);
  w.mnServiceHoralog->trigger();
  EXPECT_EQ(QApplication::focusWidget(), w.edUser);
  for (int i = 0; i < 30; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), w.Button1) << "after " << i + 1 << " Tabs";
  }
  EXPECT_EQ(w.Button1->accessibleName(), QStringLiteral("Not counting"));
  w.btStartClick();
  EXPECT_EQ(w.Button1->accessibleName(), QStringLiteral("Counting"));
  w.btStopClick();
  EXPECT_EQ(w.Button1->accessibleName(), QStringLiteral("Not counting"));
}

// What screen readers are told is on the screen lies inside the window, in both services and
// while counting: value holders are not shown at all, and the focus sink lies where the total
// it speaks for is.
TEST_F(WindowFixture, EveryShownControlIsInsideTheWindow) {
  options_.SetBool(QStringLiteral("cbAutoHide.Checked"), false);
  auto& w = Start();
  const auto check = [&w](const char* when) {
    SCOPED_TRACE(when);
    for (QWidget* child : w.findChildren<QWidget*>()) {
      if (!child->isVisible() || child->isWindow()) continue;
      // Where it begins: a panel may run on under the window's edge, which clips it.
      const QPoint at = child->mapTo(&w, QPoint());
      EXPECT_TRUE(w.rect().contains(at))
          << child->objectName().toStdString() << " at " << at.x() << "," << at.y();
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
      ASSERT_NE(a, nullptr);
      EXPECT_FALSE(a->state().invisible) << child->objectName().toStdString();
    }
    for (QWidget* holder :
         std::initializer_list<QWidget*>{w.edLang, w.pFormCountDown->edCountDownComment}) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(holder);
      ASSERT_NE(a, nullptr);
      EXPECT_TRUE(a->state().invisible) << holder->objectName().toStdString();
    }
  };
  check("working time");
  w.btStartClick();
  ASSERT_TRUE(w.isVisible());
  check("counting");
  w.btStopClick();
  w.mnServiceCountDown->trigger();
  check("countdown");
}

// Hidden with the countdown shown, started from the tray, shown again: the panel, the check
// marks and the stored choice all say the working time.
TEST_F(WindowFixture, ServiceMarksFollowTheTraysStart) {
  core::FormStorage s;  // counting leaves the window hidden as it is
  s.Write(QStringLiteral("cbAutoHide.Checked"), QStringLiteral("False"));
  s.Sync();
  auto& w = Start();
  w.mnServiceCountDown->trigger();
  w.mnHideClick();  // saves; without a tray here the window is hidden by hand
  w.hide();
  w.mnStart->trigger();
  ASSERT_TRUE(w.Counting());
  w.mnRestoreClick();
  EXPECT_TRUE(w.pFormHoralog->isVisible());
  EXPECT_FALSE(w.pFormCountDown->isVisible());
  EXPECT_TRUE(w.mnServiceHoralog->isChecked());
  EXPECT_FALSE(w.mnServiceCountDown->isChecked());
  EXPECT_EQ(w.lServiceCaption->text(), QStringLiteral("Horalog"));
  Close();
  auto settings = core::FormStorage::OpenSettings();
  EXPECT_EQ(settings->value(QStringLiteral("Options/mnServiceHoralog_Checked")).toString(),
            QStringLiteral("True"));
  EXPECT_EQ(settings->value(QStringLiteral("Options/mnServiceCountDown_Checked")).toString(),
            QStringLiteral("False"));
}

// Down and Return in the user field's drop-down list choose a name and start nothing; Return
// in the field then starts.
TEST_F(WindowFixture, ReturnInTheUserListOnlyChooses) {
  WriteStore(dir_,
             "[anna\t2001_3_7]\r\ntotal=00:00:01\r\n[bert\t2001_3_7]\r\ntotal=00:00:02\r\n"
             "[bob\t2001_3_7]\r\ntotal=00:00:03\r\n");
  auto& w = Start();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edUser->clear();
  w.edUser->setFocus();
  QTest::keyClicks(w.edUser, QStringLiteral("b"));
  QAbstractItemView* list = w.edUser->completer()->popup();
  ASSERT_TRUE(list->isVisible());
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(w.edUser->text(), QStringLiteral("bert"));
  EXPECT_FALSE(w.Counting());
  QTest::keyClick(w.edUser, Qt::Key_Return);
  EXPECT_TRUE(w.Counting());
}

// Runs `inside` once the modal choice dialog is open.
void WhileOpen(tracker::TformHoralog& w, std::function<void(tracker::TformInputStrings&)> inside) {
  QTimer::singleShot(0, &w, [&w, inside] {
    ASSERT_TRUE(w.formInputStrings->isVisible());
    inside(*w.formInputStrings);
    if (w.formInputStrings->isVisible()) w.formInputStrings->reject();
  });
}

// Return with the New field empty chooses the highlighted user, not an empty name.
TEST_F(WindowFixture, ReturnChoosesTheHighlightedUser) {
  WriteStore(dir_, "[anna\t2001_3_7]\r\ntotal=00:00:01\r\n[bob\t2001_3_7]\r\ntotal=00:00:03\r\n");
  auto& w = Start();
  WhileOpen(w, [](tracker::TformInputStrings& d) {
    d.lbUsers->setCurrentRow(1);
    d.edUser->setFocus();
    ASSERT_TRUE(d.edUser->text().isEmpty());
    QTest::keyClick(d.edUser, Qt::Key_Return);
  });
  w.imSelectUserClick();
  EXPECT_EQ(w.edUser->text(), QStringLiteral("bob"));
  EXPECT_TRUE(w.btStart->isEnabled());
}

// After a delete the next entry stands in the New field selected: typing replaces it.
TEST_F(WindowFixture, TypingAfterADeleteReplacesTheNextEntry) {
  auto& w = Start();
  w.pFormCountDown->slCountDownComment.Assign({QStringLiteral("call"), QStringLiteral("tea")});
  WhileOpen(w, [](tracker::TformInputStrings& d) {
    d.confirmDelete = [](const QString&) { return true; };
    d.lbUsers->setCurrentRow(0);
    QTest::mouseClick(d.btDelete, Qt::LeftButton);
    EXPECT_EQ(d.edUser->text(), QStringLiteral("tea"));
    EXPECT_EQ(d.edUser->selectedText(), QStringLiteral("tea"));
    EXPECT_EQ(d.focusWidget(), d.edUser);
    QTest::keyClicks(d.edUser, QStringLiteral("lunch"));
    QTest::keyClick(d.edUser, Qt::Key_Return);
  });
  w.pFormCountDown->btInputCommentClick();
  EXPECT_EQ(w.pFormCountDown->edCountDownComment->text(), QStringLiteral("lunch"));
}

// The tray menu is the window's menu: by a right click and from the keyboard, tray or not.
TEST_F(WindowFixture, TrayMenuIsTheWindowsMenu) {
  auto& w = Start();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const QPoint at(40, 8);
  QContextMenuEvent right(QContextMenuEvent::Mouse, at, w.lServiceCaption->mapToGlobal(at));
  QApplication::sendEvent(w.lServiceCaption, &right);
  EXPECT_TRUE(w.popMainMenu->isVisible());
  w.popMainMenu->close();
  for (const QKeyCombination key :
       {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    w.edUser->setFocus();
    QTest::keyClick(w.edUser, key.key(), key.keyboardModifiers());
    EXPECT_TRUE(w.popMainMenu->isVisible());
    w.popMainMenu->close();
  }
}

// Without a tray the minimise button hides the window only where the launcher brings it back
// (starting the tracker again shows the running one); elsewhere it minimises. Either way a
// new start of the tracker brings it back as it was. Counting that hides the window by itself
// leaves it where it is.
TEST_F(WindowFixture, MinimiseWithoutTray) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  struct Case {
    const char* name;
    bool launcher;
    bool hidden;
    bool minimised;
  };
  for (const Case c : {Case{"no launcher entry", false, false, true},
                       Case{"a launcher entry", true, true, false}}) {
    SCOPED_TRACE(c.name);
    auto& w = Start();
    desktop_.launcherOffersUs = c.launcher;
    QTest::mouseClick(w.btMinimize, Qt::LeftButton);
    EXPECT_EQ(!w.isVisible(), c.hidden);
    EXPECT_EQ(w.isMinimized(), c.minimised);
    EXPECT_EQ(w.findChildren<QMessageBox*>().size(), 0);
    w.mnRestoreClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    w.btStartClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    w.btStopClick();
  }
}

}  // namespace
