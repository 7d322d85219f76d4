#include "WindowFixture.h"

#include "core/Durations.h"
#include "core/ProfileFile.h"
#include "tracker/StatusPanels.h"
#include "tracker/TrackerControl.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

class PauseWindow : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    desktop_.processes = {{10, QStringLiteral("/usr/bin/vim")}};
    desktop_.foreground = {10, QStringLiteral("vim")};
  }
  // Seconds of the timer, with the clock and the idle counter moving along.
  void Run(tracker::TformHoralog& w, int seconds, bool input = true) {
    for (int i = 0; i < 2 * seconds; ++i) {
      clock_.Advance(500ms);
      desktop_.idleMs = input ? 0 : *desktop_.idleMs + 500;
      w.TimerHoralogTimer();
    }
  }
  int Stored(const char* key) const {
    const core::ProfileFile f(dir_.filePath(QStringLiteral("hg20work.txt")),
                              core::ProfileFile::KeySplit::LastEquals);
    const auto v = f.Value(store::SectionName(QStringLiteral("anna"), clock_.Now().date()),
                           QString::fromLatin1(key));
    return v ? int(std::lround(*core::ParseDuration(*v) * 86400)) : -1;
  }
};

// The screen saver pauses counting with the pausing sound and a save; its end resumes it. The
// status bar says why.
TEST_F(PauseWindow, ScreenSaverPausesAndResumes) {
  auto& w = Start();
  QStringList played;
  w.playSound = [&played](const QString& f) { played << f; };
  options_.SetText(QStringLiteral("edPlayScreenSaverActivate.Text"), QStringLiteral("pause.wav"));
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 5);
  desktop_.screenSaver = true;
  Run(w, 2);
  EXPECT_FALSE(w.Counting());
  EXPECT_EQ(played, QStringList{QStringLiteral("pause.wav")});
  EXPECT_EQ(Stored("total"), 6);
  EXPECT_TRUE(w.StatusBar1->simpleMode());
  EXPECT_EQ(w.StatusBar1->simpleText(), QStringLiteral("Paused: saver"));
  Run(w, 10);
  EXPECT_FALSE(w.Counting());
  desktop_.screenSaver = false;
  Run(w, 2);
  EXPECT_TRUE(w.Counting());
  EXPECT_FALSE(w.StatusBar1->simpleMode());
  // a stop by the user is not undone
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  desktop_.screenSaver = true;
  Run(w, 2);
  desktop_.screenSaver = false;
  Run(w, 2);
  EXPECT_FALSE(w.Counting());
}

// No input for the set minutes: the stretch since the last input is taken back and counting
// pauses; the next input resumes it.
TEST_F(PauseWindow, AwayFromTheDesk) {
  options_.SetInt(QStringLiteral("edPauseIdle.Value"), 2);
  auto& w = Start();
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 60);
  Run(w, 2 * 60, false);
  EXPECT_FALSE(w.Counting());
  EXPECT_EQ(Stored("total"), 60);
  EXPECT_EQ(w.StatusBar1->simpleText(), QStringLiteral("Paused: away"));
  EXPECT_TRUE(w.trayIcon()->toolTip().contains(QStringLiteral("no key or mouse input for 2")));
  Run(w, 30, false);
  EXPECT_FALSE(w.Counting());
  Run(w, 1);
  EXPECT_TRUE(w.Counting());
  Run(w, 10);
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  EXPECT_NEAR(Stored("total"), 71, 1);
}

// While paused, Stop (the button, the tray menu, the command line and the bus) ends the pause
// for good: the end of the screen saver does not start counting again.
TEST_F(PauseWindow, StopDuringPauseEndsIt) {
  const std::pair<const char*, std::function<void(tracker::TformHoralog&)>> ways[] = {
      {"button", [](tracker::TformHoralog& w) { QTest::mouseClick(w.btStop, Qt::LeftButton); }},
      {"menu", [](tracker::TformHoralog& w) { w.mnStop->trigger(); }},
      {"control", [](tracker::TformHoralog& w) { tracker::TrackerControl(w).Stop(); }},
  };
  for (const auto& [name, stop] : ways) {
    SCOPED_TRACE(name);
    auto& w = Start();
    QTest::mouseClick(w.btStart, Qt::LeftButton);
    Run(w, 3);
    desktop_.screenSaver = true;
    Run(w, 2);
    ASSERT_FALSE(w.Counting());
    EXPECT_TRUE(w.btStop->isEnabled());
    EXPECT_TRUE(w.mnStop->isEnabled());
    stop(w);
    EXPECT_FALSE(w.StatusBar1->simpleMode());
    EXPECT_FALSE(w.btStop->isEnabled());
    desktop_.screenSaver = false;
    Run(w, 3);
    EXPECT_FALSE(w.Counting());
    Close();
  }
}

// Whatever the window's state, it shows the current total when it appears: after a stop while
// hidden, and at midnight while stopped.
TEST_F(PauseWindow, ShownTotalIsCurrent) {
  clock_.SetWallClock(QDateTime(QDate(2001, 3, 7), QTime(23, 59, 30)));
  auto& w = Start();
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  w.hide();  // as counting hides it to the tray
  Run(w, 10);
  w.mnStop->trigger();
  w.show();
  EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("00:00:10"));
  Run(w, 25);  // past midnight, stopped and shown
  EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("00:00:00"));
  EXPECT_EQ(tracker::TrackerControl(w).Status().todaySeconds, 0);
}

// Counted time that could not be written survives a new start and a pause; Close tries once
// more and, while the store still cannot be written, asks before the time is thrown away.
TEST_F(PauseWindow, UnsavedTimeSurvivesAndCloseAsks) {
  auto& w = Start();
  QStringList errors;
  w.showError = [&errors](const QString& m) { errors << m; };
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 4);
  const QString folder = dir_.path();
  const QString away = folder + QStringLiteral("-unreachable");
  ASSERT_TRUE(QDir().rename(folder, away));
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  EXPECT_EQ(errors.size(), 1);
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 3);
  desktop_.screenSaver = true;  // a pause saves, and fails again
  Run(w, 1);
  desktop_.screenSaver = false;
  Run(w, 2);
  ASSERT_TRUE(w.Counting());
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  // 4 + 3 + 2, and the half second in which the saver came and went
  EXPECT_EQ(w.StatusBar1->panelText(1), QStringLiteral("00:00:09"));
  QString asked;
  QTimer::singleShot(0, &w, [&asked] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = box->text();
      box->button(QMessageBox::No)->click();
    }
  });
  w.close();
  EXPECT_TRUE(asked.contains(QStringLiteral("Close anyway and lose it?"))) << asked.toStdString();
  ASSERT_TRUE(QDir().rename(away, folder));
  Close();
  EXPECT_EQ(Stored("total"), 9);
}

// The end of the session wins over the question about closing: the question goes, what was
// counted is saved as far as it can be, before the end of the session is answered, and the
// program ends.
TEST_F(PauseWindow, SessionEndWinsOverTheCloseQuestion) {
  auto& w = Start();
  w.showError = [](const QString&) {};
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 4);
  const QString folder = dir_.path();
  const QString away = folder + QStringLiteral("-unreachable");
  ASSERT_TRUE(QDir().rename(folder, away));
  Run(w, 1);
  bool asked = false;
  bool stillOpen = false;
  QTimer::singleShot(0, &w, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    asked = box && box->text().contains(QStringLiteral("Close anyway and lose it?"));
    Run(w, 2);  // counting goes on while the question waits
    ASSERT_TRUE(QDir().rename(away, folder));
    desktop_.sessionEnd();
    // Saved as the session's end is told: Windows ends the program as soon as it was.
    EXPECT_EQ(Stored("total"), 7);
    QTimer::singleShot(0, &w, [&] {
      // Not taken back by the session's end: answered No as a user would, much later.
      if (auto* still = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        stillOpen = true;
        still->button(QMessageBox::No)->click();
      }
    });
  });
  w.close();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(stillOpen);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Stored("total"), 7);
}

// One message at a time, and none that is no longer true: a save that succeeds takes back the
// box about the failed one, and the question about closing takes its place.
TEST_F(PauseWindow, OneMessageAtATime) {
  options_.SetBool(QStringLiteral("cbAutoHide.Checked"), false);
  auto& w = Start();
  const auto shownBoxes = [&w] {
    QStringList texts;
    for (auto* box : w.findChildren<QMessageBox*>())
      if (box->isVisible()) texts << box->text();
    return texts;
  };
  const QString folder = dir_.path();
  const QString away = folder + QStringLiteral("-unreachable");
  const auto countAndStop = [&] {
    QTest::mouseClick(w.btStart, Qt::LeftButton);
    Run(w, 1);
    QTest::mouseClick(w.btStop, Qt::LeftButton);
  };
  ASSERT_TRUE(QDir().rename(folder, away));
  countAndStop();
  ASSERT_EQ(shownBoxes().size(), 1);
  ASSERT_TRUE(QDir().rename(away, folder));
  countAndStop();
  EXPECT_EQ(shownBoxes(), QStringList{});
  EXPECT_EQ(Stored("total"), 2);

  // The day is read while the folder is there, then the folder goes.
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 1);
  ASSERT_TRUE(QDir().rename(folder, away));
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  ASSERT_EQ(shownBoxes().size(), 1);
  QStringList whileAsked;
  QTimer::singleShot(0, &w, [&] {
    whileAsked = shownBoxes();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::No)->click();
  });
  w.close();
  ASSERT_EQ(whileAsked.size(), 1) << whileAsked.join(u'|').toStdString();
  EXPECT_TRUE(whileAsked[0].contains(QStringLiteral("Close anyway and lose it?")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(shownBoxes(), QStringList{});
  ASSERT_TRUE(QDir().rename(away, folder));
  Close();
  EXPECT_EQ(Stored("total"), 3);
}

// A TAB pasted into the user field becomes a blank, so that the name's day is found again.
TEST_F(PauseWindow, TabInUserNameBecomesABlank) {
  auto& w = Start();
  w.edUser->setText(QStringLiteral("tab\tname"));
  EXPECT_EQ(w.edUser->text(), QStringLiteral("tab name"));
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 2);
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  EXPECT_TRUE(w.users().lines().contains(QStringLiteral("tab name")));
  const core::ProfileFile f(dir_.filePath(QStringLiteral("hg20work.txt")));
  EXPECT_EQ(f.Sections(), QStringList{QStringLiteral("tab name\t2001_3_7")});
}

// A reminder at its mark: the popup with the message, and the sound.
TEST_F(PauseWindow, BreakReminderPopsUp) {
  {
    QFile f(dir_.filePath(QStringLiteral("hg20work.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[anna\t2001_3_7]\r\ntotal=00:29:57\r\n");
  }
  options_.SetText(QStringLiteral("edRemindEverySound.Text"), QStringLiteral("\"break.wav\""));
  auto& w = Start();
  QStringList played;
  w.playSound = [&played](const QString& f) { played << f; };
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 2);
  EXPECT_FALSE(w.FormMessage->isVisible());
  Run(w, 2);
  EXPECT_TRUE(w.FormMessage->isVisible());
  EXPECT_EQ(w.FormMessage->lMessage->text(), QStringLiteral("Take a break for 5 minutes"));
  EXPECT_EQ(played, QStringList{QStringLiteral("\"break.wav\"")});
  QTest::mouseClick(w.btStop, Qt::LeftButton);
}

}  // namespace
