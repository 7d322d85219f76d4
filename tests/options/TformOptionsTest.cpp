#include "OptionsFixture.h"

#include "options/LinkLabel.h"
#include "options/QtSoundPlayer.h"
#include "options/TformLexorInfo.h"

#include <QAccessible>
#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The first start shows the defaults; the first Apply writes all 21 values, the placement
// values and the autostart entry once its box is ticked.
TEST_F(OptionsFixture, FirstApplyWritesEverything) {
  options::TformOptions& d = Dialog();
  d.show();
  EXPECT_FALSE(d.cbAutoStart->isChecked());  // no entry on the disk yet
  EXPECT_FALSE(d.cbAutoStartTimer->isChecked());
  EXPECT_EQ(d.edSaveTime->value(), 5);
  EXPECT_EQ(d.edRemindEvery->value(), 30);
  EXPECT_EQ(d.edRemindEveryMessage->text(), S("Take a break for 5 minutes"));
  EXPECT_FALSE(d.btApply->isEnabled());
  d.cbAutoStart->setChecked(true);
  d.cbAutoHide->setChecked(false);
  ASSERT_TRUE(d.btApply->isEnabled());
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_FALSE(d.btApply->isEnabled());
  EXPECT_TRUE(d.Applied);
  EXPECT_EQ(trayUpdates_, 1);
  EXPECT_EQ(restrictedBuilds_, 1);
  const QStringList keys = StoredKeys();
  for (const options::SettingRow& s : options::OptionTable())
    EXPECT_TRUE(keys.contains(core::FormStorage::ValueName(QString::fromLatin1(s.property))))
        << s.property;
  for (const char* placement : {"Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos"})
    EXPECT_TRUE(keys.contains(S(placement))) << placement;
  EXPECT_EQ(core::FormStorage::OpenSettings()->value(S("Options/cbAutoHide_Checked")).toString(),
            S("False"));
  EXPECT_TRUE(desktop_.autostart);
  EXPECT_EQ(desktop_.autostartExecutable, S("/opt/horalog/horalog"));
  EXPECT_TRUE(QFileInfo::exists(cataloguePath_));
  d.hide();
}

// Every edited value comes back at the next start; texts lose their outer blanks.
TEST_F(OptionsFixture, SettingsSurviveARestart) {
  options::TformOptions& d = Dialog();
  d.show();
  d.cbAutoStart->setChecked(false);
  d.cbAutoStartTimer->setChecked(true);
  d.cbAnimatedIcon->setChecked(false);
  d.cbShowIcons->setChecked(false);
  d.edSaveTime->setValue(17);
  d.cbRemindDoneAgain->setChecked(true);
  d.edRemindDone->setValue(8);
  d.edRemindDoneAgain->setValue(45);
  d.edRemindEvery->setValue(55);
  d.edRemindEveryMessage->setText(S("  Stand up  "));
  d.edRemindDoneSound->setText(S("\"/snd/my bell.wav\""));
  d.edPlayScreenSaverActivate->setText(S("/snd/sleep.wav"));
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_EQ(saveTimeAtTrayUpdate_, 17);  // the tracker sees the new values at once
  EXPECT_FALSE(desktop_.autostart);

  options::OptionSettings restarted;
  restarted.Restore(core::FormStorage());
  for (const options::SettingRow& s : options::OptionTable()) {
    const QString p = QString::fromLatin1(s.property);
    if (p == S("edRemindEveryMessage.Text")) continue;
    EXPECT_EQ(restarted.Text(p), settings_.Text(p)) << s.property;
  }
  EXPECT_EQ(restarted.Text(S("edRemindEveryMessage.Text")), S("Stand up"));
  EXPECT_EQ(restarted.Int(S("edSaveTime.Value")), 17);
  EXPECT_EQ(restarted.Text(S("edRemindDoneSound.Text")), S("\"/snd/my bell.wav\""));
  d.hide();
}

// OK with nothing changed writes neither the settings nor the catalogue.
TEST_F(OptionsFixture, OkWithoutChangesWritesNothing) {
  options::TformOptions& d = Dialog();
  d.show();
  d.btOKClick();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(StoredKeys().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(cataloguePath_));
  EXPECT_EQ(trayUpdates_, 0);
  EXPECT_FALSE(desktop_.autostart);
}

// Cancel throws the edits away: the program keeps reading the applied values, the controls
// show them again, and the next Apply does not write the cancelled change.
TEST_F(OptionsFixture, CancelDiscards) {
  options::TformOptions& d = Dialog();
  d.show();
  d.cbAutoHide->setChecked(false);
  d.edSaveTime->setValue(99);
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(settings_.Bool(S("cbAutoHide.Checked")));
  EXPECT_EQ(settings_.Int(S("edSaveTime.Value")), 5);
  EXPECT_TRUE(d.cbAutoHide->isChecked());
  EXPECT_EQ(d.edSaveTime->value(), 5);
  EXPECT_TRUE(StoredKeys().isEmpty());

  d.show();
  EXPECT_FALSE(d.btApply->isEnabled());
  d.cbAutoStartTimer->setChecked(true);
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_EQ(core::FormStorage::OpenSettings()->value(S("Options/cbAutoHide_Checked")).toString(),
            S("True"));
  EXPECT_EQ(core::FormStorage::OpenSettings()->value(S("Options/edSaveTime_Value")).toString(),
            S("5"));
  d.hide();
}

// A failing step of Apply is told once; what was done stays done, Apply stays possible and OK
// does not close the dialog.
TEST_F(OptionsFixture, ApplyErrorKeepsTheDialogOpen) {
  options::TformOptions& d = Dialog();
  d.show();
  desktop_.autostartFails = true;
  d.cbAutoStart->setChecked(true);
  d.edSaveTime->setValue(12);
  d.btOKClick();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(errors_.size(), 1);
  EXPECT_EQ(errors_.at(0), S("Access denied"));
  EXPECT_TRUE(d.btApply->isEnabled());
  EXPECT_EQ(settings_.Int(S("edSaveTime.Value")), 12);
  EXPECT_EQ(core::FormStorage::OpenSettings()->value(S("Options/edSaveTime_Value")).toString(),
            S("12"));
  desktop_.autostartFails = false;
  d.btOKClick();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(errors_.size(), 1);
  EXPECT_TRUE(desktop_.autostart);
}

// A catalogue that cannot be written stops Apply before the settings are touched.
TEST_F(OptionsFixture, UnwritableCatalogueStopsApply) {
  cataloguePath_ = dir_.filePath(S("missing-folder/hg20task.txt"));
  options::TformOptions& d = Dialog();
  d.show();
  d.cbAutoHide->setChecked(false);
  EXPECT_FALSE(d.btApplyClick());
  ASSERT_EQ(errors_.size(), 1);
  EXPECT_TRUE(errors_.at(0).contains(S("hg20task.txt")));
  EXPECT_TRUE(d.btApply->isEnabled());
  EXPECT_TRUE(StoredKeys().isEmpty());
  EXPECT_TRUE(settings_.Bool(S("cbAutoHide.Checked")));
  d.hide();
}

// Unchecking the autostart box removes the entry; a second Apply with it unchecked is quiet.
TEST_F(OptionsFixture, AutostartFollowsTheBox) {
  options::TformOptions& d = Dialog();
  d.show();
  d.cbAutoStart->setChecked(true);
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_TRUE(desktop_.autostart);
  d.cbAutoStart->setChecked(false);
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_FALSE(desktop_.autostart);
  d.btApply->setEnabled(true);
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_FALSE(desktop_.autostart);
  EXPECT_TRUE(errors_.isEmpty());
  d.hide();
}

// The autostart box shows whether the desktop's entry is there, at every opening: an Apply of
// another change neither makes nor removes it behind the user's back.
TEST_F(OptionsFixture, AutostartBoxShowsTheEntry) {
  for (const bool entry : {false, true}) {
    SCOPED_TRACE(entry);
    dialog_.reset();
    core::FormStorage::OpenSettings()->clear();
    settings_ = options::OptionSettings();
    desktop_.autostart = entry;
    options::TformOptions& d = Dialog();
    d.show();
    EXPECT_EQ(d.cbAutoStart->isChecked(), entry);
    d.cbAutoHide->setChecked(false);
    ASSERT_TRUE(d.btApplyClick());
    EXPECT_EQ(desktop_.autostart, entry);
    d.reject();
    // Changed outside the dialog: the next opening shows it so.
    desktop_.autostart = !entry;
    d.show();
    EXPECT_EQ(d.cbAutoStart->isChecked(), !entry);
    d.reject();
  }
}

// The reminder controls follow their boxes in the dialog, also after a Cancel.
TEST_F(OptionsFixture, HealthControlsFollowTheirBoxes) {
  options::TformOptions& d = Dialog();
  d.show();
  d.ShowPage(1);
  EXPECT_TRUE(d.cbRemindDoneAgain->isEnabled());
  EXPECT_FALSE(d.edRemindDoneAgain->isEnabled());
  d.cbRemindDoneAgain->setChecked(true);
  EXPECT_TRUE(d.edRemindDoneAgain->isEnabled());
  d.cbRemindDone->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{d.edRemindDone, d.cbRemindDoneAgain,
                                                    d.edRemindDoneAgain, d.edRemindDoneMessage,
                                                    d.edRemindDoneSound, d.btPlay1, d.btStop1})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  d.cbRemindEvery->setChecked(false);
  EXPECT_FALSE(d.edRemindEvery->isEnabled());
  EXPECT_FALSE(d.btPlay->isEnabled());
  EXPECT_TRUE(d.edPlayScreenSaverActivate->isEnabled());
  d.reject();
  EXPECT_TRUE(d.edRemindEvery->isEnabled());
  EXPECT_TRUE(d.edRemindDone->isEnabled());
  EXPECT_FALSE(d.edRemindDoneAgain->isEnabled());
  EXPECT_EQ(d.edRemindEvery->singleStep(), 5);
  EXPECT_EQ(d.edRemindDone->maximum(), 24);
}

// Play hands the file without its quotes to the player; a missing file plays nothing; Stop
// before any Play does nothing.
// "Pause after N minutes without input": the minutes follow their box, and both are applied.
TEST_F(OptionsFixture, PauseWhenAway) {
  options::TformOptions& d = Dialog();
  d.show();
  EXPECT_TRUE(d.cbPauseIdle->isChecked());
  EXPECT_EQ(d.edPauseIdle->value(), 10);
  EXPECT_EQ(d.edPauseIdle->minimum(), 1);
  EXPECT_EQ(d.edPauseIdle->maximum(), 120);
  d.edPauseIdle->setValue(3);
  d.cbPauseIdle->setChecked(false);
  EXPECT_FALSE(d.edPauseIdle->isEnabled());
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_FALSE(settings_.Bool(S("cbPauseIdle.Checked")));
  EXPECT_EQ(settings_.Int(S("edPauseIdle.Value")), 3);
  d.cbPauseIdle->setChecked(true);
  EXPECT_TRUE(d.edPauseIdle->isEnabled());
}

TEST_F(OptionsFixture, SoundButtons) {
  const QString file = dir_.filePath(S("my bell.wav"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  options::TformOptions& d = Dialog();
  d.show();
  d.ShowPage(1);
  QTest::mouseClick(d.btStop, Qt::LeftButton);
  EXPECT_EQ(player_->stops, 0);
  d.edRemindEverySound->setText(options::FileNameEdit::ChosenText(file));
  EXPECT_EQ(d.edRemindEverySound->text(), u'"' + file + u'"');
  QTest::mouseClick(d.btPlay, Qt::LeftButton);
  d.edRemindDoneSound->setText(dir_.filePath(S("missing.wav")));
  QTest::mouseClick(d.btPlay1, Qt::LeftButton);
  EXPECT_EQ(player_->played, QStringList{file});
  QTest::mouseClick(d.btStop1, Qt::LeftButton);
  EXPECT_EQ(player_->stops, 1);
  EXPECT_TRUE(errors_.isEmpty());
  d.hide();
}

// The file dialog's choice enters the edit, quoted when it has a blank, and marks a change.
TEST_F(OptionsFixture, FileNameEditTakesTheChoice) {
  options::TformOptions& d = Dialog();
  d.show();
  d.edPlayScreenSaverActivate->chooseFile = [](QWidget*) { return S("/snd/a b.wav"); };
  QTest::mouseClick(d.edPlayScreenSaverActivate->btFind, Qt::LeftButton);
  EXPECT_EQ(d.edPlayScreenSaverActivate->text(), S("\"/snd/a b.wav\""));
  EXPECT_TRUE(d.btApply->isEnabled());
  d.edPlayScreenSaverActivate->chooseFile = [](QWidget*) { return QString(); };
  QTest::mouseClick(d.edPlayScreenSaverActivate->btFind, Qt::LeftButton);
  EXPECT_EQ(d.edPlayScreenSaverActivate->text(), S("\"/snd/a b.wav\""));
  d.reject();
}

// Opened from the statistics window the dialog starts at the task list, once.
TEST_F(OptionsFixture, OpensAtTaskListOnce) {
  options::TformOptions& d = Dialog();
  d.OpenAtTaskList = true;
  d.show();
  EXPECT_EQ(d.Notebook->currentIndex(), 2);
  EXPECT_EQ(d.ListView->currentRow(), 2);
  EXPECT_EQ(d.StatusPanel0->text(), S("Task List"));
  EXPECT_FALSE(d.OpenAtTaskList);
  d.reject();
  d.show();
  EXPECT_EQ(d.Notebook->currentIndex(), 0);
  EXPECT_EQ(d.StatusPanel0->text(), S("Horalog"));
  d.reject();
}

// CustomizeTasks tells whether the user applied something.
TEST_F(OptionsFixture, CustomizeTasksReportsApply) {
  options::TformOptions& d = Dialog();
  QTimer::singleShot(0, &d, [&] {
    EXPECT_EQ(d.Notebook->currentIndex(), 2);
    d.btCancelClick();
  });
  EXPECT_FALSE(d.CustomizeTasks());
  QTimer::singleShot(0, &d, [&] {
    d.cbAutoHide->setChecked(false);
    d.btOKClick();
  });
  EXPECT_TRUE(d.CustomizeTasks());
}

// Each page shows its controls, and each control can be told by name.
TEST_F(OptionsFixture, PagesShowTheirControls) {
  options::TformOptions& d = Dialog();
  d.show();
  const std::vector<std::vector<QWidget*>> pages = {
      {d.cbAutoStart, d.cbAutoStartTimer, d.cbAutoHide, d.cbPauseScreenSaver,
       d.edPlayScreenSaverActivate, d.btPlayScreenSaver, d.edSaveTime, d.cbShowIcons,
       d.cbAnimatedIcon},
      {d.cbRemindEvery, d.edRemindEvery, d.edRemindEveryMessage, d.edRemindEverySound, d.btPlay,
       d.btStop, d.cbRemindDone, d.edRemindDone, d.cbRemindDoneAgain, d.edRemindDoneAgain,
       d.edRemindDoneMessage, d.edRemindDoneSound, d.btPlay1, d.btStop1},
      {d.grTasks, d.lvGroupList, d.btEditGroupList},
      {d.imLogo, d.lVersion, d.lEmail, d.lUrl, d.lUrl2, d.lLexorThanks, d.btLexorInfo},
  };
  const char* captions[] = {"Horalog", "Health Alarm", "Task List", "About"};
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    d.ListView->setCurrentRow(page);
    EXPECT_EQ(d.Notebook->currentIndex(), page);
    EXPECT_EQ(d.StatusPanel0->text(), S(captions[page]));
    for (QWidget* w : pages[std::size_t(page)]) {
      EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
      const QString name = w->accessibleName();
      const QVariant text = w->property("text");
      EXPECT_TRUE(!name.isEmpty() || !text.toString().isEmpty()) << w->objectName().toStdString();
    }
  }
  EXPECT_FALSE(d.cbSpy->isVisible());
  EXPECT_EQ(d.lVersion->text(), S("Version: 2.0"));
  EXPECT_TRUE(d.lEmail->text().startsWith(S("mailto:")));
  EXPECT_EQ(d.windowTitle(), S("Horalog Options"));
  d.reject();
}

// The animated preview shows exactly one of its two pictures.
TEST_F(OptionsFixture, AnimatedIconPreview) {
  options::TformOptions& d = Dialog();
  d.show();
  EXPECT_TRUE(d.imAnimIcon->isVisible());
  EXPECT_FALSE(d.imIcon->isVisible());
  QTest::mouseClick(d.cbAnimatedIcon, Qt::LeftButton);
  EXPECT_FALSE(d.imAnimIcon->isVisible());
  EXPECT_TRUE(d.imIcon->isVisible());
  EXPECT_TRUE(d.btApply->isEnabled());
  d.reject();
}

// The hint of a control reaches the status bar.
TEST_F(OptionsFixture, HintGoesToTheStatusBar) {
  options::TformOptions& d = Dialog();
  d.show();
  QStatusTipEvent tip(d.cbShowIcons->statusTip());
  QApplication::sendEvent(d.cbShowIcons, &tip);
  EXPECT_EQ(d.StatusPanel1->text(), S("May be a little slower at start"));
  d.reject();
}

// Renaming a task and choosing a group in the grid reach the catalogue file at Apply, and the
// restricted list is built again.
TEST_F(OptionsFixture, TaskGridEditsReachTheCatalogue) {
  WriteCatalogue("/usr/bin/vim\tEditor\t1\r\n/usr/games/nethack\tNethack\t3\r\n");
  options::TformOptions& d = Dialog();
  d.OpenAtTaskList = true;
  d.show();
  options::TaskGridModel& grid = d.taskGrid();
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.row(0).name, S("Editor"));  // sorted by task name
  grid.setData(grid.index(0, 2), S("Vim"), Qt::EditRole);
  EXPECT_TRUE(d.btApply->isEnabled());
  // The group chooser: the group cell shows the drop-down button, the tree picks a group.
  d.grTasks->setCurrentIndex(grid.index(1, 0));
  EXPECT_EQ(d.GroupRow(), 1);
  EXPECT_TRUE(d.cbSelectGroup->isVisible());
  QTest::keyClick(d.grTasks, Qt::Key_F4);
  ASSERT_TRUE(d.GroupList->isVisible());
  EXPECT_EQ(d.GroupList->currentItem()->text(0), S("Games"));
  d.GroupList->setCurrentItem(d.GroupList->topLevelItem(6));
  QTest::keyClick(d.GroupList, Qt::Key_Return);
  EXPECT_FALSE(d.GroupList->isVisible());
  EXPECT_EQ(grid.row(1).group, S("6"));
  restrictedBuilds_ = 0;
  d.btOKClick();
  EXPECT_EQ(restrictedBuilds_, 1);
  QFile f(cataloguePath_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("/usr/bin/vim\tVim\t1\r\n/usr/games/nethack\tNethack\t6\r\n"));
  EXPECT_EQ(catalogue_.BuildRestrictedList(), S("/usr/games/nethack;"));
}

// Unchecking a group applies first, then hides its entries; the grid is reloaded at each
// opening, so an edit that was cancelled is gone.
TEST_F(OptionsFixture, GroupFilterAppliesAndHides) {
  WriteCatalogue("/a\tA\t1\r\n/b\tB\t2\r\n/c\tC\t1\r\n");
  options::TformOptions& d = Dialog();
  d.show();
  options::TaskGridModel& grid = d.taskGrid();
  ASSERT_EQ(grid.rowCount(), 3);
  grid.setData(grid.index(1, 2), S("Bee"), Qt::EditRole);
  EXPECT_EQ(d.GetGroupName(1), S("Work"));
  EXPECT_EQ(d.GetGroupName(9), QString());
  ASSERT_EQ(d.lvGroupList->item(0)->text(), S("Work"));
  d.lvGroupList->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(d.GroupFilter(), 0x7eu);
  EXPECT_TRUE(d.Applied);
  EXPECT_FALSE(d.btApply->isEnabled());
  ASSERT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.row(0).name, S("Bee"));
  EXPECT_TRUE(StoredKeys().contains(S("edSaveTime_Value")));

  grid.setData(grid.index(0, 2), S("Lost"), Qt::EditRole);
  d.reject();
  d.show();
  EXPECT_EQ(grid.rowCount(), 3);  // every group shows again
  EXPECT_EQ(catalogue_.lines().at(1), S("/b\tBee\t2"));
  d.reject();
}

// Icons are looked up while "show icons" is on, once per application; an Apply with it off
// empties the cache.
TEST_F(OptionsFixture, IconCacheFollowsTheSetting) {
  WriteCatalogue("/x/one\tOne\t1\r\n/x/two\tTwo\t1\r\n");
  QPixmap pm(16, 16);
  pm.fill(Qt::red);
  desktop_.icons[S("/x/one")] = QIcon(pm);
  options::TformOptions& d = Dialog();
  d.show();
  EXPECT_EQ(global_.slIcons.lines(), QStringList{S("/x/one\t")});
  EXPECT_FALSE(global_.AppIcon(S("/x/one")).isNull());
  EXPECT_EQ(desktop_.iconQuestions, 2);
  d.reject();
  d.show();
  EXPECT_EQ(desktop_.iconQuestions, 3);  // only the one without an icon is asked again
  d.cbShowIcons->setChecked(false);
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_TRUE(global_.slIcons.isEmpty());
  EXPECT_TRUE(global_.ilIcons.isEmpty());
  d.reject();
  d.show();
  EXPECT_EQ(desktop_.iconQuestions, 3);
  d.reject();
}

// Coming back from the information window keeps what was changed and not yet applied, marked
// for Apply, on the page the user was on.
TEST_F(OptionsFixture, InfoWindowKeepsUnappliedChanges) {
  options::TformOptions& d = Dialog();
  d.show();
  d.cbAutoHide->setChecked(false);
  d.ShowPage(3);
  bool shown = false;
  QTimer::singleShot(0, &d, [&] {
    auto* info = qobject_cast<options::TformLexorInfo*>(QApplication::activeModalWidget());
    ASSERT_NE(info, nullptr);
    shown = true;
    EXPECT_EQ(info->windowTitle(), S("Multi Language Support"));
    EXPECT_TRUE(info->lDownload->text().startsWith(S("https://")));
    info->accept();
  });
  QTest::mouseClick(d.btLexorInfo, Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(d.cbAutoHide->isChecked());
  EXPECT_TRUE(d.btApply->isEnabled());
  EXPECT_EQ(d.Notebook->currentIndex(), 3);
  d.reject();
}

// Link labels open their caption, by mouse and by keyboard.
TEST_F(OptionsFixture, LinksOpenTheirAddress) {
  QList<QUrl> opened;
  auto saved = options::LinkLabel::Opener();
  options::LinkLabel::Opener() = [&](const QUrl& url) { opened << url; };
  options::TformOptions& d = Dialog();
  d.show();
  d.ShowPage(3);
  QTest::mouseClick(d.lEmail, Qt::LeftButton);
  d.lUrl->setFocus();
  QTest::keyClick(d.lUrl, Qt::Key_Return);
  options::LinkLabel::Opener() = saved;
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened.at(0).scheme(), S("mailto"));
  EXPECT_EQ(opened.at(1).toString(), d.lUrl->text());
  d.reject();
}

// The group chooser is a drop-down list like any other: Esc, a click outside it and Cancel
// close it with nothing chosen, and it keeps no pointer grab.
TEST_F(OptionsFixture, GroupChooserClosesWithoutChoosing) {
  WriteCatalogue("/usr/bin/vim\tEditor\t1\r\n/usr/games/nethack\tNethack\t3\r\n");
  enum class Way { Escape, ClickOutside, Cancel };
  for (Way way : {Way::Escape, Way::ClickOutside, Way::Cancel}) {
    SCOPED_TRACE(int(way));
    options::TformOptions& d = Dialog();
    d.OpenAtTaskList = true;
    d.show();
    options::TaskGridModel& grid = d.taskGrid();
    d.grTasks->setCurrentIndex(grid.index(1, 0));
    QTest::keyClick(d.grTasks, Qt::Key_F4);
    ASSERT_TRUE(d.GroupList->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), d.GroupList);
    d.GroupList->setCurrentItem(d.GroupList->topLevelItem(6));
    switch (way) {
      case Way::Escape:
        QTest::keyClick(d.GroupList, Qt::Key_Escape);
        break;
      case Way::ClickOutside:
        QTest::mouseClick(d.GroupList, Qt::LeftButton, {}, QPoint(-20, -20));
        break;
      case Way::Cancel:
        d.btCancel->click();
        break;
    }
    EXPECT_FALSE(d.GroupList->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(grid.row(1).group, S("3"));
    EXPECT_FALSE(d.btApply->isEnabled());
    EXPECT_EQ(d.isVisible(), way != Way::Cancel);
    d.reject();
  }
}

// Esc in an open cell editor ends that edit only: the dialog stays, with the other changes.
TEST_F(OptionsFixture, EscapeInACellEndsOnlyThatEdit) {
  WriteCatalogue("/usr/bin/vim\tEditor\t1\r\n/usr/games/nethack\tNethack\t3\r\n");
  enum class Cell { Group, Name };
  for (Cell cell : {Cell::Group, Cell::Name}) {
    SCOPED_TRACE(int(cell));
    dialog_.reset();
    options::TformOptions& d = Dialog();
    d.OpenAtTaskList = true;
    d.show();
    options::TaskGridModel& grid = d.taskGrid();
    // A rename through the cell's editor, as the user types it.
    const QModelIndex name = grid.index(0, 2);
    d.grTasks->setCurrentIndex(name);
    d.grTasks->edit(name);
    auto* editor = d.grTasks->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, S("Vim"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(grid.row(0).name, S("Vim"));
    if (cell == Cell::Group) {
      const QRect group = d.grTasks->visualRect(grid.index(1, 0));
      QTest::mouseClick(d.grTasks->viewport(), Qt::LeftButton, {}, group.center());
      ASSERT_TRUE(d.cbSelectGroup->isVisible());
      QTest::keyClick(d.grTasks, Qt::Key_Escape);
      EXPECT_FALSE(d.cbSelectGroup->isVisible());
    } else {
      const QModelIndex other = grid.index(1, 2);
      d.grTasks->setCurrentIndex(other);
      d.grTasks->edit(other);
      QLineEdit* second = nullptr;
      for (auto* e : d.grTasks->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) second = e;
      ASSERT_NE(second, nullptr);
      QTest::keyClicks(second, S("Rogue"));
      QTest::keyClick(second, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_EQ(grid.row(1).name, S("Nethack"));
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(grid.row(0).name, S("Vim"));
    EXPECT_TRUE(d.btApply->isEnabled());
    // The next Esc is the dialog's.
    QTest::keyClick(d.grTasks, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  }
}

// Typing in the application cell changes nothing: the path is the entry's key. The row's name
// and group still reach its own entry.
TEST_F(OptionsFixture, ApplicationCellIsReadOnly) {
  WriteCatalogue("/opt/weird/nine\tNine\t1\r\n/usr/bin/trayer\tTrayer\t4\r\n");
  options::TformOptions& d = Dialog();
  d.OpenAtTaskList = true;
  d.show();
  options::TaskGridModel& grid = d.taskGrid();
  ASSERT_EQ(grid.row(0).application, S("/opt/weird/nine"));
  d.grTasks->setCurrentIndex(grid.index(0, 1));
  QTest::keyClicks(d.grTasks, S("/usr/bin/trayer"));
  QTest::keyClick(d.grTasks, Qt::Key_Return);
  EXPECT_EQ(grid.row(0).application, S("/opt/weird/nine"));
  EXPECT_FALSE(d.btApply->isEnabled());
  grid.setData(grid.index(0, 2), S("Hijacked"), Qt::EditRole);
  grid.SetGroup(0, 2);
  d.btOKClick();
  QFile f(cataloguePath_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            QByteArray("/opt/weird/nine\tHijacked\t2\r\n/usr/bin/trayer\tTrayer\t4\r\n"));
}

// At the dialog's own size a task name is read whole, and the column titles show the sort.
TEST_F(OptionsFixture, TaskColumnFitsAndTitlesShowTheSort) {
  WriteCatalogue(
      "/opt/horalog/a-rather-long-folder-name/another-level/hg2demo\tHoralog 2.0 Quick Demo\t1\r\n"
      "/usr/bin/vim\tEditor\t1\r\n");
  options::TformOptions& d = Dialog();
  d.OpenAtTaskList = true;
  d.show();
  QApplication::processEvents();
  const int name = d.grTasks->fontMetrics().horizontalAdvance(S("Horalog 2.0 Quick Demo"));
  EXPECT_GE(d.grTasks->columnWidth(2), name + 8);
  EXPECT_LE(d.grTasks->columnViewportPosition(2) + d.grTasks->columnWidth(2),
            d.grTasks->viewport()->width());
  QHeaderView* titles = d.grTasks->horizontalHeader();
  EXPECT_TRUE(titles->isSortIndicatorShown());
  EXPECT_EQ(titles->sortIndicatorSection(), 2);
  EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
  const auto clickTitle = [&](int column) {
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
  };
  clickTitle(1);
  EXPECT_EQ(titles->sortIndicatorSection(), 1);
  EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
  EXPECT_EQ(d.taskGrid().row(0).application,
            S("/opt/horalog/a-rather-long-folder-name/another-level/hg2demo"));
  clickTitle(1);
  EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(d.taskGrid().row(0).application, S("/usr/bin/vim"));
  d.reject();
}

// The sound file chooser opens in the folder of the sound the edit names.
TEST_F(OptionsFixture, FileChooserStartsAtTheCurrentSound) {
  QDir(dir_.path()).mkpath(S("my sounds"));
  const QString folder = dir_.filePath(S("my sounds"));
  options::TformOptions& d = Dialog();
  const struct {
    QString text;
    QString folder;
  } cases[] = {
      {u'"' + folder + S("/bell.wav\""), folder},
      {folder + S("/missing.wav"), folder},
      {folder, folder},
      {dir_.filePath(S("no such folder/bell.wav")), QString()},
      {QString(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    d.edRemindEverySound->setText(c.text);
    QString opened = S("(not asked)");
    d.edRemindEverySound->chooseFile = [&](QWidget* owner) {
      opened = static_cast<options::FileNameEdit*>(owner)->StartFolder();
      return QString();
    };
    QTest::mouseClick(d.edRemindEverySound->btFind, Qt::LeftButton);
    if (c.folder.isEmpty()) {
      EXPECT_TRUE(QFileInfo(opened).isDir()) << opened.toStdString();
      EXPECT_NE(QFileInfo(opened).absoluteFilePath(), QDir::currentPath());
    } else {
      EXPECT_EQ(opened, c.folder);
    }
  }
}

// Play says why nothing is heard: no sound output at all, or one that went away while the
// program runs and takes the sound without ever playing it.
TEST_F(OptionsFixture, PlayTellsWhenNoSoundIsHeard) {
  if (!QMediaDevices::defaultAudioOutput().isNull())
    GTEST_SKIP() << "this computer has a sound output that plays";
  const QString beep =
      qEnvironmentVariable("HORALOG_TEST_SOURCE") + S("/options/fixtures/beep.wav");
  const struct {
    bool outputListed;
    const char* message;
  } cases[] = {{false, "No sound output is available on this computer."},
               {true, "The sound cannot be played: the sound output does not answer."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    errors_.clear();
    options::TformOptions d(settings_, catalogue_, cataloguePath_, desktop_, global_);
    d.showError = [this](const QString& message) { errors_ << message; };
    auto* player = dynamic_cast<options::QtSoundPlayer*>(&d.player());
    ASSERT_NE(player, nullptr);
    player->hasOutput = [&] { return c.outputListed; };
    player->overdueMs = 100;
    d.show();
    d.ShowPage(1);
    d.edRemindEverySound->setText(beep);
    QTest::mouseClick(d.btPlay, Qt::LeftButton);
    // QTRY_* would only return from the test on failure, which GoogleTest counts as a pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return errors_.size() == 1; }, 3000));
    EXPECT_EQ(errors_.value(0), S(c.message));
    d.reject();
  }
}

}  // namespace

namespace {

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages from any control.
TEST_F(OptionsFixture, KeyboardTurnsPages) {
  options::TformOptions& d = Dialog();
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.cbAutoHide->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(d.Notebook->currentIndex(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                  Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                  Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(d.Notebook->currentIndex(), 3);
  EXPECT_EQ(d.ListView->currentRow(), 3);
  d.reject();
}

// A screen reader's Toggle on an entry of the page list turns the page as a click does.
TEST_F(OptionsFixture, PageListToggleTurnsThePage) {
  options::TformOptions& d = Dialog();
  d.show();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(d.ListView);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->tableInterface(), nullptr);
  QAccessibleInterface* entry = list->tableInterface()->cellAt(2, 0);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->actionInterface(), nullptr);
  entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(d.Notebook->currentIndex(), 2);
  EXPECT_EQ(d.StatusPanel0->text(), S("Task List"));
  // Toggling the shown entry off leaves its page shown and its entry selected.
  entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(d.Notebook->currentIndex(), 2);
  EXPECT_TRUE(d.ListView->item(2)->isSelected());
  d.reject();
}

// Shown again, the dialog comes back where it was, also after the user moved it; only a place
// off the work area is brought back onto it.
TEST_F(OptionsFixture, ComesBackWhereItWas) {
  options::TformOptions& d = Dialog();
  d.show();
  QApplication::processEvents();
  const QPoint first = d.pos();
  d.reject();
  d.show();
  EXPECT_EQ(d.pos(), first);
  d.move(first + QPoint(-30, 17));
  d.reject();
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.pos(), first + QPoint(-30, 17));
  d.reject();
  const QRect area = d.screen()->availableGeometry();
  d.move(area.right() - 10, area.bottom() - 10);
  d.show();
  EXPECT_TRUE(area.contains(d.frameGeometry()))
      << d.frameGeometry().x() << "," << d.frameGeometry().y();
  d.reject();
}

// The dialog fits a work area of 1280x720 at its own size; at twice the scale on 1280x800
// (640x400 and a panel) it shrinks, its pages scroll, and OK, Cancel and Apply stay in reach.
TEST_F(OptionsFixture, FitsSmallAndScaledScreens) {
  options::TformOptions& d = Dialog();
  d.OpenAtTaskList = true;
  d.show();
  d.FitToScreen(QRect(0, 0, 1280, 720));
  EXPECT_GE(d.width(), 679);
  EXPECT_GE(d.height(), 388);
  const QRect small(0, 24, 640, 376);
  d.FitToScreen(small);
  QApplication::processEvents();
  EXPECT_TRUE(small.contains(d.frameGeometry()));
  for (QWidget* b : std::initializer_list<QWidget*>{d.btOK, d.btCancel, d.btApply, d.ListView}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint()), b->size())))
        << b->objectName().toStdString();
  }
  d.reject();
}

}  // namespace
