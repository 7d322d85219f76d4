#include "WindowFixture.h"

#include "tracker/StatusPanels.h"
#include "tracker/TrackerControl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

using namespace std::chrono_literals;

class TrackerControlTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    desktop_.processes = {{10, QStringLiteral("/usr/bin/vim")}};
    desktop_.foreground = {10, QStringLiteral("vim")};
  }
  void Run(tracker::TformHoralog& w, int seconds) {
    for (int i = 0; i < 2 * seconds; ++i) {
      clock_.Advance(500ms);
      w.TimerHoralogTimer();
    }
  }
  static QJsonObject Reply(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
  }
};

// What the buttons do can be done from outside, and the status tells what the window shows:
// the user, today's total, the application in front.
TEST_F(TrackerControlTest, StartStatusStop) {
  auto& w = Start();
  tracker::TrackerControl control(w);
  tracker::TrackerStatus s = control.Status();
  EXPECT_FALSE(s.counting);
  EXPECT_EQ(s.user, QStringLiteral("anna"));
  EXPECT_EQ(s.todaySeconds, 0);

  EXPECT_EQ(control.Start(), QString());
  EXPECT_TRUE(w.Counting());
  Run(w, 5);
  s = control.Status();
  EXPECT_TRUE(s.counting);
  EXPECT_EQ(s.todaySeconds, 5);
  EXPECT_EQ(s.application, QStringLiteral("/usr/bin/vim"));
  EXPECT_TRUE(s.foregroundVisible);
  // a second start changes nothing
  EXPECT_EQ(control.Start(), QString());
  EXPECT_EQ(control.Status().todaySeconds, 5);

  EXPECT_EQ(control.Stop(), QString());
  EXPECT_FALSE(w.Counting());
  // the total stands still while nothing counts
  Run(w, 30);
  s = control.Status();
  EXPECT_EQ(s.todaySeconds, 5);
  EXPECT_EQ(s.application, QString());
}

// Without a user name nothing can count; the reason goes back to the caller instead of a box.
TEST_F(TrackerControlTest, StartWithoutUserSaysWhy) {
  desktop_.logOnName.clear();
  auto& w = Start();
  w.edUser->clear();
  tracker::TrackerControl control(w);
  EXPECT_FALSE(control.Start().isEmpty());
  EXPECT_FALSE(w.Counting());
  const QJsonObject reply = Reply(control.Answer("start"));
  EXPECT_FALSE(reply.value(QStringLiteral("error")).toString().isEmpty());
  EXPECT_FALSE(reply.value(QStringLiteral("counting")).toBool());
}

// The command channel's answers: the status as JSON, an error field only for a command that
// failed or is unknown.
TEST_F(TrackerControlTest, AnswersCommands) {
  auto& w = Start();
  tracker::TrackerControl control(w);
  struct Case {
    QByteArray command;
    bool counting;
    bool error;
  };
  for (const Case& c :
       {Case{"status", false, false}, Case{"start", true, false}, Case{"status", true, false},
        Case{"stop", false, false}, Case{"launch", false, true}}) {
    SCOPED_TRACE(c.command.constData());
    const QJsonObject reply = Reply(control.Answer(c.command));
    EXPECT_EQ(reply.value(QStringLiteral("counting")).toBool(), c.counting);
    EXPECT_EQ(reply.contains(QStringLiteral("error")), c.error);
    EXPECT_EQ(reply.value(QStringLiteral("user")).toString(), QStringLiteral("anna"));
  }
}

// StatusChanged comes with a start, a stop and a new application, not with every second.
TEST_F(TrackerControlTest, StatusChangedOnlyForChanges) {
  auto& w = Start();
  tracker::TrackerControl control(w);
  QSignalSpy changed(&control, &tracker::TrackerControl::statusChanged);
  control.Start();
  EXPECT_EQ(changed.count(), 1);
  Run(w, 1);  // the first second finds vim in front
  control.Watch();
  changed.clear();
  for (int i = 0; i < 10; ++i) {
    clock_.Advance(500ms);
    w.TimerHoralogTimer();
    control.Watch();
  }
  EXPECT_EQ(changed.count(), 0);
  desktop_.processes.push_back({11, QStringLiteral("/usr/bin/firefox")});
  desktop_.foreground = {11, QStringLiteral("web")};
  Run(w, 1);
  control.Watch();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).value<tracker::TrackerStatus>().application,
            QStringLiteral("/usr/bin/firefox"));
  control.Stop();
  EXPECT_EQ(changed.count(), 2);
}

// A desktop that hides the application in front (Wayland) is said so in the status bar and
// the tray hint while counting; the time goes to the unknown task, not to the application
// seen last. When the desktop shows it again, the note goes.
TEST_F(TrackerControlTest, HiddenForegroundIsToldAndCountedAsUnknown) {
  auto& w = Start();
  tracker::TrackerControl control(w);
  const QString today = w.StatusBar1->panelText(0);
  QTest::mouseClick(w.btStart, Qt::LeftButton);
  Run(w, 3);
  EXPECT_EQ(w.StatusBar1->panelText(0), today);
  desktop_.foregroundVisible = false;
  desktop_.foreground = {};
  Run(w, 4);
  EXPECT_EQ(w.StatusBar1->panelText(0), QStringLiteral("App unseen:"));
  EXPECT_EQ(w.StatusBar1->panel(0)->toolTip(), tracker::TformHoralog::ForegroundHiddenText());
  EXPECT_TRUE(w.trayIcon()->toolTip().contains(tracker::TformHoralog::ForegroundHiddenText()));
  const tracker::TrackerStatus s = control.Status();
  EXPECT_FALSE(s.foregroundVisible);
  EXPECT_EQ(s.application, QString());
  EXPECT_EQ(w.counting().currentTask(), tracker::CountingModel::kUnknownTask);

  desktop_.foregroundVisible = true;
  desktop_.foreground = {10, QStringLiteral("vim")};
  Run(w, 2);
  EXPECT_EQ(w.StatusBar1->panelText(0), today);
  EXPECT_EQ(w.StatusBar1->panel(0)->toolTip(), QString());
  EXPECT_FALSE(w.trayIcon()->toolTip().contains(tracker::TformHoralog::ForegroundHiddenText()));
  EXPECT_EQ(control.Status().application, QStringLiteral("/usr/bin/vim"));
  // a stop takes the note away too
  desktop_.foregroundVisible = false;
  Run(w, 2);
  QTest::mouseClick(w.btStop, Qt::LeftButton);
  EXPECT_EQ(w.StatusBar1->panelText(0), today);
}

// The status names where the desktop's answers come from, as the desktop tells them.
TEST_F(TrackerControlTest, StatusNamesTheSources) {
  auto& w = Start();
  tracker::TrackerControl control(w);
  EXPECT_EQ(control.Status().idleSource, QString());
  desktop_.sources = {QStringLiteral("sway"), QStringLiteral("none"), QStringLiteral("locker"), {},
                      false};
  const tracker::TrackerStatus s = control.Status();
  EXPECT_EQ(s.foregroundSource, QStringLiteral("sway"));
  EXPECT_EQ(s.idleSource, QStringLiteral("none"));
  EXPECT_EQ(s.lockSource, QStringLiteral("locker"));
  const QByteArray json = control.Answer("status");
  EXPECT_TRUE(json.contains(R"("idleSource":"none")")) << json.constData();
  EXPECT_TRUE(json.contains(R"("idleHonoursInhibitors":false)")) << json.constData();
  // An idle time that a playing video holds back is said to be one.
  desktop_.sources = {QStringLiteral("sway"), QStringLiteral("kde-idle"), QStringLiteral("locker"),
                      {}, true};
  EXPECT_TRUE(control.Status().idleHonoursInhibitors);
  EXPECT_TRUE(control.Answer("status").contains(R"("idleHonoursInhibitors":true)"));
  // The channel's trouble goes to the status, which the session bus still tells.
  control.SetControlProblem(QStringLiteral("no private folder"));
  EXPECT_EQ(control.Status().controlProblem, QStringLiteral("no private folder"));
}

}  // namespace
