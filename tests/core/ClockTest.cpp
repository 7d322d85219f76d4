#include "core/Clock.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <ctime>

namespace {

// The local time zone of the test, set by a POSIX rule so that no zone files are needed.
class LocalDayTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = qgetenv("TZ"); }
  void TearDown() override {
    if (saved_.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", saved_);
    tzset();
  }
  static void Zone(const char* rule) {
    qputenv("TZ", rule);
    tzset();
  }
  static qint64 Local(QDate d, QTime t) { return QDateTime(d, t).toMSecsSinceEpoch(); }
  QByteArray saved_;
};

// The date changes exactly at local midnight, however often it was asked before.
TEST_F(LocalDayTest, ChangesAtMidnight) {
  Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  core::LocalDay day;
  const QDate d(2026, 12, 12);
  EXPECT_EQ(day.Of(Local(d, QTime(23, 59, 30))), d);
  EXPECT_EQ(day.Of(Local(d, QTime(23, 59, 59, 999))), d);
  EXPECT_EQ(day.Of(Local(d.addDays(1), QTime(0, 0))), d.addDays(1));
  EXPECT_EQ(day.Of(Local(d.addDays(1), QTime(0, 0, 20))), d.addDays(1));
}

// A clock set back or forward is followed at once.
TEST_F(LocalDayTest, ClockSetBackOrForward) {
  Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  core::LocalDay day;
  const QDate d(2026, 7, 1);
  const qint64 noon = Local(d, QTime(12, 0));
  EXPECT_EQ(day.Of(noon), d);
  EXPECT_EQ(day.Of(noon - 86'400'000), d.addDays(-1));
  EXPECT_EQ(day.Of(noon), d);
  EXPECT_EQ(day.Of(noon + 3 * 86'400'000), d.addDays(3));
}

// Another time zone chosen while the program runs shows within a minute.
TEST_F(LocalDayTest, NewZoneWithinAMinute) {
  Zone("UTC0");
  core::LocalDay day;
  const qint64 t = QDateTime(QDate(2026, 12, 12), QTime(23, 0), Qt::UTC).toMSecsSinceEpoch();
  EXPECT_EQ(day.Of(t), QDate(2026, 12, 12));
  Zone("<+03>-3");  // 02:00 of the next day there
  if (QDateTime::fromMSecsSinceEpoch(t).offsetFromUtc() != 3 * 3600)
    GTEST_SKIP() << "the system's time zone does not follow TZ here (Windows)";
  EXPECT_EQ(day.Of(t + 30'000), QDate(2026, 12, 12));
  EXPECT_EQ(day.Of(t + 60'000), QDate(2026, 12, 13));
}

// A zone whose summer time begins at midnight has no 0:00 that day: the day still changes at
// the right instant.
TEST_F(LocalDayTest, MidnightThatDoesNotExist) {
  Zone("<-03>3<-02>,M10.3.0/0,M2.3.0/0");  // summer time from the third Sunday of October, 0:00
  core::LocalDay day;
  const QDate saturday(2026, 10, 17);
  const qint64 lastMinute = Local(saturday, QTime(23, 59, 30));
  EXPECT_EQ(day.Of(lastMinute), saturday);
  // 23:59:59.999 is followed by 1:00 of Sunday.
  EXPECT_EQ(day.Of(lastMinute + 29'999), saturday);
  EXPECT_EQ(day.Of(lastMinute + 30'000), saturday.addDays(1));
}

}  // namespace
