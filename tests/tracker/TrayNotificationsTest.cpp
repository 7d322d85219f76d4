#include "tracker/TrayNotifications.h"

#include <gtest/gtest.h>
#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>

namespace {

struct Message {
  QString title, text;
  QSystemTrayIcon::MessageIcon icon;
};

class TrayNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    tray_.setIcon(QIcon(picture));
    tray_.show();
    n_.showMessage = [this](QSystemTrayIcon& tray, const QString& title, const QString& text,
                            QSystemTrayIcon::MessageIcon icon, int) {
      EXPECT_EQ(&tray, &tray_);
      shown_.append({title, text, icon});
    };
  }
  QList<Message> shown_;
  QSystemTrayIcon tray_;
  tracker::TrayNotifications n_{[this] { return &tray_; }};
};

// The alarm's message says how to stop the ringing, and a click on it stops it, once.
TEST_F(TrayNotificationsTest, ClickOnTheAlarmStopsTheRinging) {
  QSignalSpy stop(&n_, &tracker::DesktopNotifications::stopRequested);
  n_.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Tea"), QStringLiteral("&Stop"));
  ASSERT_EQ(shown_.size(), 1);
  EXPECT_EQ(shown_[0].title, QStringLiteral("Count Down"));
  EXPECT_EQ(shown_[0].text, QStringLiteral("Tea\n[Stop]"));
  EXPECT_EQ(shown_[0].icon, QSystemTrayIcon::Warning);
  emit tray_.messageClicked();
  emit tray_.messageClicked();
  EXPECT_EQ(stop.size(), 1);
}

// A click stops only the alarm whose message shows: not a reminder that took its place, not an
// alarm that stopped ringing (whose message is taken away), not a reminder alone.
TEST_F(TrayNotificationsTest, OtherClicksStopNothing) {
  QSignalSpy stop(&n_, &tracker::DesktopNotifications::stopRequested);
  n_.ShowReminder(QStringLiteral("Horalog 2.0"), QStringLiteral("Take a break"));
  emit tray_.messageClicked();
  n_.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Tea"), QStringLiteral("Stop"));
  n_.ShowReminder(QStringLiteral("Horalog 2.0"), QStringLiteral("Take a break"));
  emit tray_.messageClicked();
  n_.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Tea"), QStringLiteral("Stop"));
  n_.CloseAlarm();
  emit tray_.messageClicked();
  EXPECT_EQ(stop.size(), 0);
  ASSERT_EQ(shown_.size(), 5);
  EXPECT_EQ(shown_[0].icon, QSystemTrayIcon::Information);
  // The closed alarm's message goes: an empty message takes it away.
  EXPECT_TRUE(shown_[4].title.isEmpty() && shown_[4].text.isEmpty());
  // Closing again, or with no alarm shown, sends nothing.
  n_.CloseAlarm();
  EXPECT_EQ(shown_.size(), 5);
}

// Without a tray icon on the screen nobody would see a message: none is sent.
TEST_F(TrayNotificationsTest, NoIconNoMessage) {
  tray_.hide();
  n_.ShowReminder(QStringLiteral("Horalog 2.0"), QStringLiteral("Take a break"));
  n_.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Tea"), QStringLiteral("Stop"));
  tracker::TrayNotifications none([] { return static_cast<QSystemTrayIcon*>(nullptr); });
  none.ShowReminder(QStringLiteral("Horalog 2.0"), QStringLiteral("Take a break"));
  none.CloseAlarm();
  EXPECT_TRUE(shown_.isEmpty());
}

}  // namespace
