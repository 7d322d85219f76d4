#include "WindowFixture.h"

#include "tracker/BusNotifications.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QVariantMap>

namespace {

// A stand-in for the desktop's notification service: it notes what it was asked and sends
// the signals the real service sends.
class FakeNotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Shown {
    uint id;
    uint replaces;
    QString summary, body;
    QStringList actions;
    QVariantMap hints;
    int timeout;
  };
  QList<Shown> shown;
  QList<uint> closed;

 public slots:
  uint Notify(const QString& /*app*/, uint replaces, const QString& /*icon*/,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int timeout) {
    const uint id = replaces ? replaces : ++last_;
    shown.append({id, replaces, summary, body, actions, hints, timeout});
    return id;
  }
  void CloseNotification(uint id) {
    closed.append(id);
    emit NotificationClosed(id, 3);
  }
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

 signals:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  uint last_ = 0;
};

// A session bus of the test's own (a dbus-daemon), the stand-in service on one connection of
// it when `withService`, and the connection the tracker uses.
class PrivateBus {
 public:
  explicit PrivateBus(bool withService) {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000)) return;
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    if (withService) {
      QDBusConnection service = QDBusConnection::connectToBus(address_, Name("service"));
      service.registerObject(QLatin1String(tracker::BusNotifications::kPath), &fake,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
      service.registerService(QLatin1String(tracker::BusNotifications::kService));
    }
  }
  ~PrivateBus() {
    QDBusConnection::disconnectFromBus(Name("service"));
    QDBusConnection::disconnectFromBus(Name("tracker"));
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }
  QDBusConnection Tracker() const {
    return QDBusConnection::connectToBus(address_, Name("tracker"));
  }
  bool ok() const { return !address_.isEmpty() && Tracker().isConnected(); }
  // Sends a signal of the service as it does when the user picks an action.
  void Invoke(uint id, const QString& action) { emit fake.ActionInvoked(id, action); }

  FakeNotificationService fake;

 private:
  QString Name(const char* what) const {
    return QStringLiteral("private-%1").arg(QLatin1String(what));
  }
  QProcess daemon_;
  QString address_;
};

// Waits until `done` holds, for at most five seconds of the event loop.
template <typename F>
bool Within(F done) {
  for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(50);
  return done();
}

// The ringing alarm stays on the desktop with a Stop action; Stop there stops it, and an alarm
// stopped here takes its notification away. A reminder is shown for the usual time, with its
// text as plain text.
TEST(DesktopNotifications, AlarmWithStopAndReminder) {
  PrivateBus bus(true);
  ASSERT_TRUE(bus.ok());
  tracker::BusNotifications n(bus.Tracker());
  QSignalSpy stop(&n, &tracker::DesktopNotifications::stopRequested);
  n.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Tea <now> & cake"),
              QStringLiteral("Stop"));
  ASSERT_TRUE(Within([&] { return bus.fake.shown.size() == 1; }));
  const auto alarm = bus.fake.shown.at(0);
  EXPECT_EQ(alarm.summary, QStringLiteral("Count Down"));
  EXPECT_EQ(alarm.body, QStringLiteral("Tea &lt;now&gt; &amp; cake"));
  EXPECT_EQ(alarm.actions, (QStringList{QStringLiteral("stop"), QStringLiteral("Stop")}));
  EXPECT_EQ(alarm.timeout, 0);
  EXPECT_EQ(alarm.hints.value(QStringLiteral("urgency")).toInt(), 2);
  // Another notification's action, or another action, is not Stop.
  bus.Invoke(alarm.id + 7, QStringLiteral("stop"));
  bus.Invoke(alarm.id, QStringLiteral("default"));
  bus.Invoke(alarm.id, QStringLiteral("stop"));
  ASSERT_TRUE(Within([&] { return stop.size() >= 1; }));
  QTest::qWait(100);
  EXPECT_EQ(stop.size(), 1);
  n.CloseAlarm();
  ASSERT_TRUE(Within([&] { return bus.fake.closed.size() == 1; }));
  EXPECT_EQ(bus.fake.closed.at(0), alarm.id);

  n.ShowReminder(QStringLiteral("Horalog 10:00:00"), QStringLiteral("Take a break for 5 minutes"));
  ASSERT_TRUE(Within([&] { return bus.fake.shown.size() == 2; }));
  const auto reminder = bus.fake.shown.at(1);
  EXPECT_EQ(reminder.summary, QStringLiteral("Horalog 10:00:00"));
  EXPECT_EQ(reminder.body, QStringLiteral("Take a break for 5 minutes"));
  EXPECT_TRUE(reminder.actions.isEmpty());
  EXPECT_EQ(reminder.timeout, -1);
}

// Stopped before the service said which notification is the alarm's: it still goes.
TEST(DesktopNotifications, AlarmStoppedAtOnceStillGoes) {
  PrivateBus bus(true);
  ASSERT_TRUE(bus.ok());
  tracker::BusNotifications n(bus.Tracker());
  n.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Time is up"), QStringLiteral("Stop"));
  n.CloseAlarm();
  ASSERT_TRUE(Within([&] { return bus.fake.closed.size() == 1; }));
  ASSERT_EQ(bus.fake.shown.size(), 1);
  EXPECT_EQ(bus.fake.closed.at(0), bus.fake.shown.at(0).id);
}

// Without a notification service, or without a bus, nothing is shown and nothing waits.
TEST(DesktopNotifications, NoServiceNoBus) {
  PrivateBus bus(false);
  ASSERT_TRUE(bus.ok());
  for (const QDBusConnection& connection :
       {bus.Tracker(), QDBusConnection(QStringLiteral("no such connection"))}) {
    tracker::BusNotifications n(connection);
    QSignalSpy stop(&n, &tracker::DesktopNotifications::stopRequested);
    QElapsedTimer timer;
    timer.start();
    n.ShowAlarm(QStringLiteral("Count Down"), QStringLiteral("Time is up"), QStringLiteral("Stop"));
    n.ShowReminder(QStringLiteral("Horalog"), QStringLiteral("Take a break"));
    n.CloseAlarm();
    EXPECT_LT(timer.elapsed(), 1000);
    QTest::qWait(200);
    EXPECT_EQ(stop.size(), 0);
  }
}

// The tracker's countdown rings on the desktop too, and Stop there stops the ringing; a
// reminder goes there beside the popup.
TEST_F(WindowFixture, AlarmAndReminderOnTheDesktop) {
  PrivateBus bus(true);
  ASSERT_TRUE(bus.ok());
  auto& w = Start();
  w.UseNotifications(new tracker::BusNotifications(bus.Tracker()));
  w.SelectService(2);
  w.pFormCountDown->edCountDownComment->setText(QStringLiteral("Tea"));
  w.pFormCountDown->edTimeCountDown->setText(QStringLiteral("0"));
  w.pFormCountDown->btCountDownStartClick();
  w.pFormCountDown->TimerCountDownTimer();
  ASSERT_EQ(w.countDown().state(), tracker::CountDownModel::State::Ringing);
  ASSERT_TRUE(Within([&] { return bus.fake.shown.size() == 1; }));
  const auto alarm = bus.fake.shown.at(0);
  EXPECT_EQ(alarm.summary, QStringLiteral("Count Down"));
  EXPECT_EQ(alarm.body, QStringLiteral("Tea"));
  EXPECT_EQ(alarm.actions.value(0), QStringLiteral("stop"));
  bus.Invoke(alarm.id, QStringLiteral("stop"));
  ASSERT_TRUE(
      Within([&] { return w.countDown().state() == tracker::CountDownModel::State::Idle; }));
  EXPECT_FALSE(w.pFormCountDown->TimerCountDown->isActive());
  EXPECT_TRUE(w.pFormCountDown->btCountDownStart->isEnabled());
  ASSERT_TRUE(Within([&] { return bus.fake.closed.contains(alarm.id); }));

  w.ShowMessagePopup(QStringLiteral("Take a break for 5 minutes"));
  ASSERT_TRUE(Within([&] { return bus.fake.shown.size() == 2; }));
  EXPECT_EQ(bus.fake.shown.at(1).body, QStringLiteral("Take a break for 5 minutes"));
  EXPECT_TRUE(bus.fake.shown.at(1).summary.startsWith(QStringLiteral("Horalog ")));
  EXPECT_TRUE(w.FormMessage->isVisible());
}

// Esc stops the ringing while the window is in front; before the ringing it stops nothing.
TEST_F(WindowFixture, EscStopsTheRinging) {
  auto& w = Start();
  w.SelectService(2);
  w.pFormCountDown->edTimeCountDown->setText(QStringLiteral("0"));
  w.pFormCountDown->btCountDownStartClick();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.pFormCountDown->edTimeCountDown->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(w.countDown().state(), tracker::CountDownModel::State::Running);
  w.pFormCountDown->TimerCountDownTimer();
  ASSERT_EQ(w.countDown().state(), tracker::CountDownModel::State::Ringing);
  QTest::keyClick(
      QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&w),
      Qt::Key_Escape);
  EXPECT_EQ(w.countDown().state(), tracker::CountDownModel::State::Idle);
  EXPECT_FALSE(w.pFormCountDown->TimerCountDown->isActive());
  EXPECT_TRUE(w.isVisible());
}

}  // namespace

#include "NotificationsTest.moc"
