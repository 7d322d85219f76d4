// The three printed reports of the statistics window, laid out without a printer.
#include "statistics/TrepChart.h"
#include "statistics/TrepDetail.h"
#include "statistics/TrepStatistic.h"

#include "TestText.h"

#include <gtest/gtest.h>

namespace {

using statistics::StatisticModel;
using statistics::TrepDetail;
using statistics::TrepStatistic;

const QDateTime kPrinted(QDate(2024, 3, 15), QTime(9, 30));

statistics::ReportTitleTexts Title(bool compare) {
  statistics::ReportTitleTexts t;
  t.user = S("User: anna");
  t.period = S("Period: 04/03/2024 - 10/03/2024");
  t.task1Caption = S("Task:");
  t.task1 = S("total");
  t.total1 = S("Total: 14:00");
  t.task2Caption = S("Compare:");
  t.task2 = compare ? S("Internet") : S("none");
  t.total2 = compare ? S("Compared: 01:30   (10.71%)") : QString();
  t.detailTotal = S("Grand total: 09:15");
  return t;
}

std::array<QString, 8> Titles() {
  return {S("Mon"), S("Tue"), S("Wed"), S("Thu"), S("Fri"), S("Sat"), S("Sun"), S("Week")};
}

// One week: Monday with time, Tuesday without, the rest outside the period.
StatisticModel::Row WeekRow() {
  StatisticModel::Row row;
  row[0] = S("04/03\t08:00:00\t01:00:00");
  row[1] = S("05/03\t\t");
  row[7] = S("08:00\t01:00");
  return row;
}

const reports::ReportBand* Find(const reports::ReportPage& page, const char* name) {
  for (const auto& placed : page.bands)
    if (placed.band.name == S(name)) return &placed.band;
  return nullptr;
}

QString Text(const reports::ReportBand* band, const char* label) {
  return band && band->Label(S(label)) ? band->Label(S(label))->text : S("<none>");
}

// The header leaves the compare line out without a comparison.
TEST(StatisticReportsTest, HeaderHeightFollowsTheComparison) {
  for (const bool compare : {false, true}) {
    SCOPED_TRACE(compare);
    TrepStatistic report(Title(compare), Titles(), {WeekRow()});
    const auto pages = report.Layout(kPrinted);
    ASSERT_EQ(pages.size(), 1u);
    const reports::ReportBand* title = Find(pages[0], "bandTitle");
    EXPECT_DOUBLE_EQ(title->height, compare ? 32.5 : 25.9);
    EXPECT_EQ(Text(title, "QRLabel1"), S("Time spent statistics"));
    EXPECT_EQ(Text(title, "lUser"), S("User: anna"));
    EXPECT_EQ(Text(title, "lT1Total"), S("Total: 14:00"));
    EXPECT_EQ(Text(title, "lT2Task"), compare ? S("Internet") : QString());
    EXPECT_EQ(Text(title, "lT2Total"), compare ? S("Compared: 01:30   (10.71%)") : QString());
    // The column titles follow right below the header.
    EXPECT_DOUBLE_EQ(pages[0].bands[1].top, title->height);
    EXPECT_EQ(Text(&pages[0].bands[1].band, "lWeek8"), S("Week"));
  }
}

// A day cell fills the three lines of its column; the week cell puts its first total in the
// middle line and the compared total in the bottom one. A day without main time prints its
// label grey, a day with time black.
TEST(StatisticReportsTest, WeekRowLabelsAndDayColours) {
  TrepStatistic report(Title(true), Titles(), {WeekRow()});
  const auto pages = report.Layout(kPrinted);
  const reports::ReportBand* row = Find(pages[0], "bandDetail");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Text(row, "lDay1"), S("04/03"));
  EXPECT_EQ(Text(row, "lTime1"), S("08:00:00"));
  EXPECT_EQ(Text(row, "lTimeAdd1"), S("01:00:00"));
  EXPECT_EQ(Text(row, "lTime8"), QString());
  EXPECT_EQ(Text(row, "lDay8"), S("08:00"));
  EXPECT_EQ(Text(row, "lTimeAdd8"), S("01:00"));
  EXPECT_EQ(row->Label(S("lDay1"))->colour, QColor(Qt::black));
  EXPECT_EQ(row->Label(S("lDay2"))->colour, QColor(0x80, 0x80, 0x80));
  // Outside the period there is no label to colour.
  EXPECT_EQ(Text(row, "lDay3"), QString());
}

// Each row prints once; a year's 53 rows go on over pages, each with the header and the
// column titles; a table without rows prints nothing.
TEST(StatisticReportsTest, RowsPrintOnceOverPages) {
  std::vector<StatisticModel::Row> rows(53, WeekRow());
  for (size_t i = 0; i < rows.size(); ++i) rows[i][0] = QString::number(i) + S("\t01:00:00\t");
  TrepStatistic report(Title(false), Titles(), rows);
  const auto pages = report.Layout(kPrinted);
  ASSERT_GT(pages.size(), 1u);
  QStringList printed;
  for (const auto& page : pages) {
    EXPECT_EQ(page.bands[0].band.name, S("bandTitle"));
    EXPECT_EQ(page.bands[1].band.name, S("QRBand1"));
    EXPECT_EQ(page.bands.back().band.name, S("QRBand3"));
    for (const auto& placed : page.bands)
      if (placed.band.name == S("bandDetail")) printed << Text(&placed.band, "lDay1");
  }
  ASSERT_EQ(printed.size(), 53);
  for (int i = 0; i < 53; ++i) EXPECT_EQ(printed[i], QString::number(i));

  TrepStatistic empty(Title(false), Titles(), {});
  EXPECT_TRUE(empty.Layout(kPrinted).empty());
}

// The detail report prints each list row once and no empty band after the last; an empty
// list prints the header and the footer only.
TEST(StatisticReportsTest, DetailRowsPrintOnce) {
  const std::vector<statistics::DetailRow> rows = {{S(" Editor"), S("04:00:00")},
                                                   {S(" Browser"), S("02:30:00")}};
  for (size_t n : {size_t(0), size_t(1), size_t(2)}) {
    SCOPED_TRACE(n);
    TrepDetail report(Title(false), std::vector<statistics::DetailRow>(
                                        rows.begin(), rows.begin() + qsizetype(n)));
    const auto pages = report.Layout(kPrinted);
    ASSERT_EQ(pages.size(), 1u);
    QStringList names, times;
    for (const auto& placed : pages[0].bands) {
      if (placed.band.name != S("bandTable")) continue;
      names << Text(&placed.band, "lName");
      times << Text(&placed.band, "lTime");
    }
    ASSERT_EQ(names.size(), qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(names[qsizetype(i)], rows[i].caption);
      EXPECT_EQ(times[qsizetype(i)], rows[i].time);
    }
    const reports::ReportBand* title = Find(pages[0], "bandTitle");
    EXPECT_EQ(Text(title, "lTotal"), S("Grand total: 09:15"));
    EXPECT_EQ(Text(title, "lNameHeader"), S("Application Name"));
    EXPECT_EQ(Text(title, "lTimeHeader"), S("Worked Time"));
    EXPECT_EQ(pages[0].bands.back().band.name, S("QRBand3"));
  }
}

// The chart report centres the picture at its own size and makes its band tall enough.
TEST(StatisticReportsTest, ChartPictureAtItsOwnSize) {
  QImage picture(378, 189, QImage::Format_RGB32);  // 100 x 50 mm at 96 dpi
  picture.fill(Qt::white);
  statistics::TrepChart report(Title(true), picture);
  const auto pages = report.Layout(kPrinted);
  ASSERT_EQ(pages.size(), 1u);
  const reports::ReportBand* band = Find(pages[0], "bandImage");
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->images.size(), 1u);
  EXPECT_NEAR(band->images[0].rect.width(), 100.0, 0.1);
  EXPECT_NEAR(band->images[0].rect.height(), 50.0, 0.1);
  EXPECT_GE(band->height, 50.0);
  EXPECT_DOUBLE_EQ(Find(pages[0], "bandTitle")->height, 32.5);
}

}  // namespace
