#include "WindowFixture.h"

#include "core/Durations.h"
#include "core/ProfileFile.h"
#include "tracker/StatusPanels.h"

#include <QFile>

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
    const auto v = f.Value(tracker::SectionName(QStringLiteral("anna"), clock_.Now().date()),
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
