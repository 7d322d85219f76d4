// The report engine: records, pages, system fields and painting onto a PDF.
#include "reports/BandedReport.h"

#include "TestText.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPdfWriter>

namespace {

using reports::BandedReport;
using reports::BandKind;
using reports::ReportPage;

// A report with `records` detail bands of `detailHeight` millimetres.
struct Fixture {
  explicit Fixture(int records, double detailHeight = 10) : records_(records) {
    report.AddBand(BandKind::PageHeader, S("header"), 30)
        .AddLabel(S("title"), QRectF(0, 0, 100, 8), report.Font(12, true))
        .text = S("Title");
    report.AddBand(BandKind::ColumnHeader, S("columns"), 7);
    report.AddBand(BandKind::Detail, S("detail"), detailHeight)
        .AddLabel(S("value"), QRectF(0, 0, 50, 5), report.Font(10));
    auto& footer = report.AddBand(BandKind::PageFooter, S("footer"), 6);
    footer.AddLabel(S("page"), QRectF(80, 0, 20, 5), report.Font(8)).system =
        reports::SystemData::PageNumber;
    footer.AddLabel(S("printed"), QRectF(0, 0, 60, 5), report.Font(8)).system =
        reports::SystemData::PrintDateTime;
    report.dateTimeText = [](const QDateTime& t) { return t.toString(Qt::ISODate); };
    report.needData = [this](BandedReport& r) {
      if (next_ >= records_) return false;
      r.Label(S("value"))->text = QString::number(++next_);
      return true;
    };
  }
  std::vector<ReportPage> Layout() {
    return report.Layout(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
  }

  BandedReport report;
  int records_;
  int next_ = 0;
};

QStringList Names(const ReportPage& page) {
  QStringList names;
  for (const auto& placed : page.bands) names << placed.band.name;
  return names;
}

// A4 with 10 mm margins leaves 277 mm: 30 + 7 for the headers and 6 for the footer leave
// room for 23 bands of 10 mm per page. The 24th starts page two, which has the headers
// again; the footer closes every page at the bottom, the last one too.
TEST(BandedReportTest, BandsThatDoNotFitStartTheNextPage) {
  Fixture f(30);
  const std::vector<ReportPage> pages = f.Layout();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Names(pages[0]).count(S("detail")), 23);
  EXPECT_EQ(Names(pages[1]).count(S("detail")), 7);
  for (const ReportPage& page : pages) {
    const QStringList names = Names(page);
    EXPECT_EQ(names.first(), S("header"));
    EXPECT_EQ(names.at(1), S("columns"));
    EXPECT_EQ(names.last(), S("footer"));
    EXPECT_DOUBLE_EQ(page.bands.back().top, 277 - 6);
    // No band runs into the footer.
    for (size_t i = 0; i + 1 < page.bands.size(); ++i)
      EXPECT_LE(page.bands[i].top + page.bands[i].band.height, 271.0 + 1e-9);
  }
  // Records keep their order and each prints once.
  EXPECT_EQ(pages[0].bands[2].band.Label(S("value"))->text, S("1"));
  EXPECT_EQ(pages[1].bands[2].band.Label(S("value"))->text, S("24"));
  EXPECT_EQ(pages[1].bands[8].band.Label(S("value"))->text, S("30"));
  EXPECT_EQ(pages[1].bands[2].top, 37.0);
}

// The footer's system fields: the page number of its own page and the print time.
TEST(BandedReportTest, SystemFields) {
  Fixture f(30);
  const std::vector<ReportPage> pages = f.Layout();
  ASSERT_EQ(pages.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const reports::ReportBand& footer = pages[size_t(i)].bands.back().band;
    EXPECT_EQ(footer.Label(S("page"))->text, QString::number(i + 1));
    EXPECT_EQ(footer.Label(S("printed"))->text, S("2024-03-15T09:30:00"));
  }
}

// Without records a report prints its header and footer, or nothing at all when asked to.
TEST(BandedReportTest, EmptyReports) {
  Fixture f(0);
  std::vector<ReportPage> pages = f.Layout();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Names(pages[0]), (QStringList{S("header"), S("columns"), S("footer")}));

  Fixture quiet(0);
  quiet.report.printIfEmpty = false;
  EXPECT_TRUE(quiet.Layout().empty());

  // Without a data callback the detail band prints once.
  Fixture once(0);
  once.report.needData = nullptr;
  EXPECT_EQ(Names(once.Layout()[0]).count(S("detail")), 1);
}

// A band taller than a page still prints, on a page of its own, and the layout ends.
TEST(BandedReportTest, BandTallerThanAPage) {
  Fixture f(2, 400);
  const std::vector<ReportPage> pages = f.Layout();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Names(pages[0]).count(S("detail")), 1);
  EXPECT_EQ(Names(pages[1]).count(S("detail")), 1);
}

// A label's print hook sees the band as it prints and may recolour the label.
TEST(BandedReportTest, LabelHookSeesItsBand) {
  Fixture f(3);
  f.report.Band(S("detail"))->labels[0].beforePrint = [](reports::ReportLabel& l,
                                                         const reports::ReportBand& band) {
    l.colour = band.Label(S("value"))->text == S("2") ? QColor(Qt::red) : QColor(Qt::black);
  };
  const std::vector<ReportPage> pages = f.Layout();
  EXPECT_EQ(pages[0].bands[2].band.labels[0].colour, QColor(Qt::black));
  EXPECT_EQ(pages[0].bands[3].band.labels[0].colour, QColor(Qt::red));
}

// The same layout paints onto a PDF, one page per report page.
TEST(BandedReportTest, PaintsPdfPages) {
  Fixture f(30);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    EXPECT_EQ(f.report.Print(writer, QDateTime(QDate(2024, 3, 15), QTime(9, 30))), 2);
  }
  const QByteArray pdf = buffer.data();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_GT(pdf.size(), 1000);
}

}  // namespace
