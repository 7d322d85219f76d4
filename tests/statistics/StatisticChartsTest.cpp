// The bars of the graph page and the texts of a click on a bar or a slice.
#include "StatisticsFixture.h"
#include "localisation/LangString.h"
#include "statistics/StatisticCharts.h"

namespace {

using statistics::StatisticModel;
using namespace statistics_test;

class StatisticChartsTest : public StatisticsTest {
 protected:
  StatisticModel Load(const char* from, const char* to, const char* compare = "none") {
    StatisticModel model = Model();
    model.SetDates(QDate::fromString(S(from), Qt::ISODate), QDate::fromString(S(to), Qt::ISODate));
    model.SetTaskKeys(S("total"), S(compare));
    model.dateToChange();
    return model;
  }
};

QString Label(int year, int month, int day) {
  return StatisticModel::DayLabel(QDate(year, month, day));
}

// A period that starts on a Wednesday begins in the third cell of the first row: the bars
// still run from its first day to its last, one per day, across the row break.
TEST_F(StatisticChartsTest, BarsFollowThePeriodAcrossRows) {
  const StatisticModel model = Load("2024-03-06", "2024-03-11", "2");
  ASSERT_EQ(model.FirstColumn(), 2);
  const std::vector<statistics::ChartBar> bars = statistics::ChartBars(model);
  ASSERT_EQ(bars.size(), 6u);
  const double hour = 1.0 / 24;
  const struct {
    int day;
    double time1, time2;
  } expected[] = {{6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 2 * hour, 0}, {11, hour, hour}};
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(expected[i].day);
    EXPECT_EQ(bars[i].label, Label(2024, 3, expected[i].day));
    EXPECT_NEAR(bars[i].time1, expected[i].time1, 1e-9);
    EXPECT_NEAR(bars[i].time2, expected[i].time2, 1e-9);
  }
}

// The message names the clicked day, its main time and, with a comparison, the compared
// selection and its time (the zero time when the day has none).
TEST_F(StatisticChartsTest, BarClickMessages) {
  const StatisticModel plain = Load("2024-03-06", "2024-03-11");
  EXPECT_EQ(statistics::BarClickMessage(plain, 4, S("ignored")),
            S("Time on ") + Label(2024, 3, 10) + S("\n\nMain task: 02:00:00"));
  // A day without time shows an empty main time.
  EXPECT_EQ(statistics::BarClickMessage(plain, 0, S("ignored")),
            S("Time on ") + Label(2024, 3, 6) + S("\n\nMain task: "));

  const StatisticModel compared = Load("2024-03-06", "2024-03-11", "2");
  EXPECT_EQ(statistics::BarClickMessage(compared, 5, S("Internet")),
            S("Time on ") + Label(2024, 3, 11) + S("\n\nMain task: 01:00:00\nInternet: 01:00:00"));
  EXPECT_EQ(statistics::BarClickMessage(compared, 4, S("Internet")),
            S("Time on ") + Label(2024, 3, 10) + S("\n\nMain task: 02:00:00\nInternet: 00:00:00"));
}

// A slice is labelled with at most 30 characters of the name; its click message has the
// whole name, the long duration and the share of the period.
TEST_F(StatisticChartsTest, SliceTexts) {
  const QString longName = S("A task name of more than thirty characters");
  EXPECT_EQ(statistics::SliceLabel(longName, 1.5 / 24),
            S("A task name of more than thirt (01:30:00)"));
  EXPECT_EQ(statistics::SliceLabel(S("Editor"), 1.25), S("Editor (30:00:00)"));

  const std::vector<statistics::TaskTotal> detail = {{1.5 / 24, longName, S("/usr/bin/a")},
                                                     {2.0 / 24, S("Monitor"), S("/usr/bin/top")}};
  EXPECT_EQ(statistics::SliceClickMessage(detail, 0),
            longName + S("\nTime: 01:30:00\nShare: 42.9 %"));
  // Two hours are two hours, not a second less.
  EXPECT_EQ(statistics::SliceClickMessage(detail, 1), S("Monitor\nTime: 02:00:00\nShare: 57.1 %"));
  EXPECT_EQ(statistics::SliceClickMessage(detail, 2), QString());
  // the share with the language's decimal separator
  auto settings = core::FormatSettings::Defaults();
  settings.decimalSeparator = u',';
  core::FormatSettings::SetCurrent(settings);
  EXPECT_EQ(statistics::ShareText(detail, 0), S("42,9 %"));
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
}

// Days are labelled as many as fit: every day, every third day, every week, then the first
// of every month, quarter, half year or year, for any period up to several years.
TEST(StatisticChartsLabels, AsManyAsFit) {
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  const auto bars = [](QDate from, QDate to) {
    std::vector<statistics::ChartBar> b;
    for (QDate d = from; d <= to; d = d.addDays(1))
      b.push_back({d.toString(QStringLiteral("dd/MM")), d, 0, 0});
    return b;
  };
  struct Case {
    const char* what;
    QDate from, to;
    int room;
    int labels;
    const char* first;  // the first label shown
    int firstAt;        // and its bar
  } cases[] = {
      {"a week", QDate(2024, 3, 9), QDate(2024, 3, 15), 10, 7, "09/03", 0},
      {"a month", QDate(2024, 3, 1), QDate(2024, 3, 30), 12, 10, "02/03", 1},
      {"63 days", QDate(2024, 3, 1), QDate(2024, 5, 2), 12, 9, "02/03", 1},
      {"8 months", QDate(2024, 2, 15), QDate(2024, 10, 14), 20, 8, "Mar 2024", 15},
      {"a year", QDate(2024, 1, 1), QDate(2024, 12, 31), 20, 12, "Jan 2024", 0},
      {"5 years", QDate(2020, 1, 1), QDate(2024, 12, 31), 20, 20, "Jan 2020", 0},
      {"5 years, narrow", QDate(2020, 1, 1), QDate(2024, 12, 31), 8, 5, "Jan 2020", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList labels = statistics::DayLabels(bars(c.from, c.to), c.room, c.room);
    ASSERT_EQ(labels.size(), c.from.daysTo(c.to) + 1);
    int shown = 0;
    int first = -1;
    for (int i = 0; i < labels.size(); ++i) {
      if (labels[i].isEmpty()) continue;
      if (first < 0) first = i;
      ++shown;
    }
    EXPECT_EQ(shown, c.labels);
    EXPECT_LE(shown, c.room);
    EXPECT_EQ(first, c.firstAt);
    EXPECT_EQ(labels.value(first), S(c.first));
  }
}

// Time texts of the table read back as day fractions; an empty text is no time.
TEST(StatisticChartsValues, TimeTexts) {
  EXPECT_DOUBLE_EQ(statistics::TimeTextValue(QString()), 0);
  EXPECT_DOUBLE_EQ(statistics::TimeTextValue(S("02:30:00")), 2.5 / 24);
  EXPECT_DOUBLE_EQ(statistics::TimeTextValue(S("2.30.15")), (2 * 3600 + 30 * 60 + 15) / 86400.0);
}

}  // namespace
