// The graph and detail pages of the statistics window, the progress window and printing.
#include "StatisticWindowFixture.h"
#include "TestText.h"
#include "statistics/StatisticChartView.h"
#include "statistics/TformWait.h"
#include "statistics/TrepChart.h"
#include "statistics/TrepDetail.h"
#include "statistics/TrepStatistic.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <memory>
#include <set>

namespace {

using statistics::TformStatistic;

QString Fixture(const char* name) { return WindowFixtureFile(name); }

// The mouse moved to `at` in `widget`, or left it.
void MoveMouse(QWidget* widget, const QPointF& at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}
void LeaveWidget(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
}

// How many pixels of `image` have the colour `colour`.
int PixelsOf(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y).rgb() == colour.rgb();
  return n;
}

class StatisticChartsWindowTest : public StatisticWindowFixture {
 protected:
  // Opens the window on the week ending Friday 15 March 2024; messages are kept in messages_.
  TformStatistic& Open() {
    return OpenWindow(Fixture("hg20work.txt"), {S("anna"), S("bob")}, [this](TformStatistic& w) {
      w.showMessage = [this](const QString& title, const QString& text) {
        messages_ << title + S(" | ") + text;
      };
    });
  }
  void Compare(const char* node) {
    form_->btDownUpClick();
    const auto found =
        form_->TreeViewTask2->findItems(S(node), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    form_->TreeViewTask2->setCurrentItem(found.first());
    QApplication::processEvents();
  }
  statistics::BarChart* Bars() { return form_->pageGraph->Chart1; }
  QStringList ListRows() {
    QStringList rows;
    for (int i = 0; i < form_->pageDetail->ListView->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = form_->pageDetail->ListView->topLevelItem(i);
      rows << item->text(0) + u'|' + item->text(1);
    }
    return rows;
  }

  QStringList messages_;
};

// The graph page has one violet bar per day; a comparison adds a green bar per day; a click
// on a bar tells the day's times.
TEST_F(StatisticChartsWindowTest, BarChart) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage1, Qt::LeftButton);
  ASSERT_EQ(w.Notebook1->currentIndex(), 1);
  statistics::BarChart* bars = Bars();
  ASSERT_EQ(bars->RowCount(), 1);
  EXPECT_EQ(bars->RowColour(0), QColor(128, 0, 255));
  ASSERT_EQ(bars->BarCount(), 7);
  EXPECT_DOUBLE_EQ(bars->Value(0, 0), 0);                // Saturday 9
  EXPECT_DOUBLE_EQ(bars->Value(0, 2), 5.0 + 59.0 / 60);  // Monday 11, in hours
  EXPECT_DOUBLE_EQ(bars->Value(0, 6), 2);                // Friday 15
  // The bars stand on the time axis, as high as their hours say.
  const QRectF monday = bars->BarRect(0, 2), friday = bars->BarRect(0, 6);
  EXPECT_DOUBLE_EQ(monday.bottom(), friday.bottom());
  EXPECT_NEAR(monday.height() / friday.height(), (5.0 + 59.0 / 60) / 2, 1e-9);
  EXPECT_LT(monday.right(), friday.left());
  EXPECT_TRUE(bars->BarRect(0, 0).isEmpty());
  QImage picture = w.pageGraph->Picture();
  EXPECT_EQ(picture.size(), bars->contentsRect().size());
  EXPECT_GT(PixelsOf(picture, QColor(128, 0, 255)), 100);
  EXPECT_EQ(PixelsOf(picture, QColor(0, 255, 0)), 0);

  Compare("Internet");
  ASSERT_EQ(bars->RowCount(), 2);
  EXPECT_EQ(bars->RowColour(1), QColor(0, 255, 0));
  ASSERT_EQ(bars->BarCount(), 7);
  EXPECT_DOUBLE_EQ(bars->Value(1, 5), 8);  // Thursday 14
  // Thursday's two bars side by side, equally high.
  EXPECT_DOUBLE_EQ(bars->BarRect(0, 5).right(), bars->BarRect(1, 5).left());
  EXPECT_DOUBLE_EQ(bars->BarRect(0, 5).height(), bars->BarRect(1, 5).height());
  picture = w.pageGraph->Picture();
  EXPECT_GT(PixelsOf(picture, QColor(0, 255, 0)), 100);

  // A click on Thursday's violet bar, as a mouse would make it; a click beside the bars tells
  // nothing.
  QTest::mouseClick(bars, Qt::LeftButton, {}, bars->BarRect(0, 5).center().toPoint());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], S("Horalog Statistics | Time on 14/03\n\nMain task: 08:00:00\n"
                            "Internet: 08:00:00"));
  QTest::mouseClick(bars, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseClick(bars, Qt::LeftButton, {},
                    (bars->BarRect(0, 2).topLeft() - QPointF(0, 20)).toPoint());
  EXPECT_EQ(messages_.size(), 1);
  // Without a comparison the chart goes back to one row.
  w.btDownUpClick();
  EXPECT_EQ(bars->RowCount(), 1);
}

// A bar tells its day and time on hover and with the arrow keys, Enter tells it as a click
// does, and a screen reader hears every day's time.
TEST_F(StatisticChartsWindowTest, BarsTellTheirValues) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage1, Qt::LeftButton);
  EXPECT_TRUE(w.pageGraph->Chart1->accessibleDescription().contains(S("11/03: 05:59:00")))
      << w.pageGraph->Chart1->accessibleDescription().toStdString();
  statistics::BarChart* bars = Bars();
  MoveMouse(bars, bars->BarRect(0, 2).center());
  EXPECT_TRUE(w.pageGraph->lBarValue->isVisible());
  EXPECT_EQ(w.pageGraph->lBarValue->text(), S("11/03: 05:59:00"));
  EXPECT_EQ(bars->MarkedBar(), 2);
  EXPECT_EQ(bars->cursor().shape(), Qt::PointingHandCursor);
  LeaveWidget(bars);
  EXPECT_FALSE(w.pageGraph->lBarValue->isVisible());
  EXPECT_EQ(bars->MarkedBar(), -1);
  // A screen reader finds the chart by its name and hears what it shows.
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(bars);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->role(), QAccessible::Chart);
  EXPECT_EQ(chart->text(QAccessible::Name), S("Time (hours)"));
  EXPECT_TRUE(chart->text(QAccessible::Description).contains(S("15/03: 02:00:00")));
  EXPECT_EQ(bars->focusPolicy(), Qt::StrongFocus);
  w.pageGraph->Chart1->setFocus();
  QTest::keyClick(w.pageGraph->Chart1, Qt::Key_Right);
  EXPECT_EQ(w.pageGraph->lBarValue->text(), S("09/03: 00:00:00"));
  QTest::keyClick(w.pageGraph->Chart1, Qt::Key_End);
  EXPECT_EQ(w.pageGraph->lBarValue->text(), S("15/03: 02:00:00"));
  EXPECT_EQ(bars->MarkedBar(), 6);
  QTest::keyClick(w.pageGraph->Chart1, Qt::Key_Left);
  QTest::keyClick(w.pageGraph->Chart1, Qt::Key_Return);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(S("Time on 14/03"))) << messages_[0].toStdString();
}

// The time axis reaches above the tallest bar, main or compared, in a few steps of 1, 2 or 5
// times a power of ten; a chart of nothing still has an axis.
TEST(BarChartTimeAxis, CoversTheTallestBar) {
  struct Case {
    double hours1, hours2;
    bool compare;
    double top, step;
  } cases[] = {
      {0, 0, false, 1, 0.2},   {0.5, 0, false, 1, 0.2}, {3.5, 0, false, 4, 1},
      {9.1, 0, false, 10, 2},  {2, 9.1, true, 10, 2},   {2, 9.1, false, 2, 0.5},
      {23.5, 0, false, 25, 5}, {24, 0, false, 25, 5},   {100, 0, false, 100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours1);
    SCOPED_TRACE(c.hours2);
    statistics::BarChart chart;
    statistics::ChartBar bar;
    bar.label = S("15/03");
    bar.time1 = c.hours1 / 24;
    bar.time2 = c.hours2 / 24;
    chart.Fill({bar, bar}, c.compare);
    const auto [top, step] = chart.TimeScale(300);
    EXPECT_DOUBLE_EQ(top, c.top);
    EXPECT_DOUBLE_EQ(step, c.step);
  }
}

// A year's bar chart still names its days: the first of each month.
TEST_F(StatisticChartsWindowTest, YearOfBarsIsLabelled) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage1, Qt::LeftButton);
  w.resize(1100, 700);
  w.dateFrom->setDate(QDate(2023, 3, 16));
  QApplication::processEvents();
  w.FillChart();
  EXPECT_EQ(Bars()->BarCount(), 366);
  QStringList named = Bars()->ShownDayLabels();
  ASSERT_EQ(named.size(), 366);
  named.removeAll(QString());
  // as many as the chart's width has room for, each on the first of a month
  EXPECT_GE(named.size(), 4) << named.join(u',').toStdString();
  EXPECT_TRUE(named.contains(S("Jan 2024"))) << named.join(u',').toStdString();
  for (const QString& n : named)
    EXPECT_TRUE(QRegularExpression(S("^[A-Z][a-z]{2} 20\\d\\d$")).match(n).hasMatch())
        << n.toStdString();
}

// The detail list: every task with time, largest first, a blank before the name, the long
// duration; the pie has a slice per row in the same order; the grand total in the header.
TEST_F(StatisticChartsWindowTest, DetailListAndPie) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  EXPECT_EQ(ListRows(), (QStringList{S(" Editor|13:00:00"), S(" Browser|10:59:00"),
                                     S(" Steam|03:30:00"), S(" Monitor|02:00:00")}));
  EXPECT_EQ(w.pageDetail->lTotal_->text(), S("Grand total: 1 day 05:29"));
  ASSERT_EQ(w.pageDetail->Series3->count(), 4);
  EXPECT_EQ(w.pageDetail->Series3->objectName(), S("Series3"));
  EXPECT_EQ(w.pageDetail->Series3->Label(0), S("Editor (13:00:00)"));
  EXPECT_EQ(w.pageDetail->Series3->Label(3), S("Monitor (02:00:00)"));
  EXPECT_DOUBLE_EQ(w.pageDetail->Series3->Value(3), 2.0 / 24);
  EXPECT_NEAR(w.pageDetail->Series3->Percentage(1), 659.0 / 1769, 1e-9);
  EXPECT_FALSE(w.formWait->isVisible());

  w.pageDetail->Chart2ClickSeries(1);
  EXPECT_EQ(messages_.value(0), S("Horalog Statistics | Browser\nTime: 10:59:00\nShare: 37.3 %"));

  // The views: the pie with its rotation button, and the swatch that follows the slice under
  // the mouse unless the pie turns.
  EXPECT_FALSE(w.pageDetail->btRotate->isVisible());
  QTest::mouseClick(w.pageDetail->btDetailPage1, Qt::LeftButton);
  EXPECT_EQ(w.pageDetail->Notebook2->currentIndex(), 1);
  EXPECT_TRUE(w.pageDetail->btRotate->isVisible());
  w.pageDetail->Chart2MouseMove(2);
  EXPECT_TRUE(w.pageDetail->Shape1->isVisible());
  EXPECT_EQ(w.pageDetail->Shape1->palette().color(QPalette::Window),
            w.pageDetail->Series3->Colour(2));
  w.pageDetail->Chart2MouseMove(-1);
  EXPECT_FALSE(w.pageDetail->Shape1->isVisible());
  const double start = w.pageDetail->Series3->StartAngle();
  QTest::mouseClick(w.pageDetail->btRotate, Qt::LeftButton);
  EXPECT_TRUE(w.pageDetail->Timer1->isActive());
  w.pageDetail->Chart2MouseMove(2);
  EXPECT_FALSE(w.pageDetail->Shape1->isVisible());
  // The pie turns by the clock, 64 degrees a second, however often its timer fires.
  clock_.Advance(std::chrono::milliseconds(500));
  w.pageDetail->Timer1Timer();
  w.pageDetail->Timer1Timer();
  EXPECT_DOUBLE_EQ(w.pageDetail->Series3->StartAngle(), std::fmod(start + 32, 360.0));
  EXPECT_GE(w.pageDetail->Timer1->interval(), 16);
  QTest::mouseClick(w.pageDetail->btRotate, Qt::LeftButton);
  EXPECT_FALSE(w.pageDetail->Timer1->isActive());
  QTest::mouseClick(w.pageDetail->btDetailPage0, Qt::LeftButton);
  EXPECT_FALSE(w.pageDetail->btRotate->isVisible());
  EXPECT_EQ(w.detailPage(), 0);
}

// The pie's slices have clearly different colours that read on white; the legend beside it
// lists every slice whole with its colour, time and share, and a screen reader hears them too.
TEST_F(StatisticChartsWindowTest, PieColoursAndLegend) {
  for (int count = 1; count <= 40; ++count) {
    SCOPED_TRACE(count);
    const std::vector<QColor> colours = statistics::SliceColours(count);
    ASSERT_EQ(int(colours.size()), count);
    for (int i = 0; i < count; ++i) {
      // contrast against white paper of at least 2:1
      const auto channel = [](double c) {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      };
      const QColor& c = colours[size_t(i)];
      const double luminance =
          0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
      EXPECT_GE(1.05 / (luminance + 0.05), 2.0) << c.name().toStdString();
      if (count > 1) {
        EXPECT_NE(c, colours[size_t((i + 1) % count)]) << "slice " << i;
      }
    }
  }
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  QTest::mouseClick(w.pageDetail->btDetailPage1, Qt::LeftButton);
  ASSERT_EQ(w.pageDetail->lvLegend->topLevelItemCount(), 4);
  const QTreeWidgetItem* browser = w.pageDetail->lvLegend->topLevelItem(1);
  EXPECT_EQ(browser->text(0) + u'|' + browser->text(1) + u'|' + browser->text(2),
            S("37.3 %|10:59:00|Browser"));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(w.pageDetail->Series3->Colour(i), statistics::SliceColours(4)[size_t(i)]);
  EXPECT_TRUE(w.pageDetail->Chart2->accessibleDescription().contains(S("Browser 10:59:00, 37.3 %")))
      << w.pageDetail->Chart2->accessibleDescription().toStdString();
  EXPECT_EQ(w.pageDetail->lvLegend->accessibleName(), S("Legend"));
  // Hovering a slice tells its name, time and share; choosing a legend entry lifts its slice.
  statistics::PieChart* pie = w.pageDetail->Chart2;
  MoveMouse(pie, pie->SliceCentre(1));
  EXPECT_EQ(pie->toolTip(), S("Browser\n10:59:00, 37.3 %"));
  EXPECT_TRUE(w.pageDetail->Shape1->isVisible());
  LeaveWidget(pie);
  EXPECT_TRUE(pie->toolTip().isEmpty());
  EXPECT_FALSE(w.pageDetail->Shape1->isVisible());
  w.pageDetail->lvLegend->setCurrentItem(w.pageDetail->lvLegend->topLevelItem(2));
  EXPECT_TRUE(w.pageDetail->Series3->IsExploded(2));
  EXPECT_FALSE(w.pageDetail->Series3->IsExploded(1));
  // The lifted slice is still found where it is drawn, a little out of the pie.
  EXPECT_EQ(pie->SliceAt(pie->SliceCentre(2)), 2);
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(pie);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->role(), QAccessible::Chart);
  EXPECT_EQ(chart->text(QAccessible::Name), S("Chart detail"));
  EXPECT_EQ(pie->focusPolicy(), Qt::StrongFocus);
}

// The pie is drawn where the mouse finds its slices: the first starts at three o'clock and
// they follow clockwise; a click on a slice tells its task, a click beside the pie nothing;
// a turned pie is found turned.
TEST_F(StatisticChartsWindowTest, PieSlicesUnderTheMouse) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  QTest::mouseClick(w.pageDetail->btDetailPage1, Qt::LeftButton);
  statistics::PieChart* pie = w.pageDetail->Chart2;
  statistics::PieSeries* series = w.pageDetail->Series3;
  ASSERT_EQ(series->count(), 4);
  const QPointF middle = QRectF(pie->rect()).center();
  // Editor, 44 % from three o'clock on: its middle is below and right of the pie's centre;
  // Browser follows, below and left.
  const QPointF editor = pie->SliceCentre(0), browser = pie->SliceCentre(1);
  EXPECT_GT(editor.y(), middle.y());
  EXPECT_GT(editor.x(), middle.x());
  EXPECT_LT(browser.x(), middle.x());
  const QImage drawn = pie->grab().toImage();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QPointF at = pie->SliceCentre(i);
    EXPECT_EQ(pie->SliceAt(at), i);
    EXPECT_EQ(drawn.pixelColor(at.toPoint()).rgb(), series->Colour(i).rgb());
  }
  EXPECT_EQ(pie->SliceAt(QPointF(2, 2)), -1);

  QTest::mouseClick(pie, Qt::LeftButton, {}, browser.toPoint());
  EXPECT_EQ(messages_.value(0), S("Horalog Statistics | Browser\nTime: 10:59:00\nShare: 37.3 %"));
  QTest::mouseClick(pie, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(messages_.size(), 1);

  // Half a turn: Editor is where it was not.
  series->SetStartAngle(series->StartAngle() + 180);
  EXPECT_NE(pie->SliceAt(editor), 0);
  EXPECT_LT(pie->SliceCentre(0).y(), middle.y());
  EXPECT_EQ(pie->SliceAt(pie->SliceCentre(0)), 0);
}

// A turning pie is drawn only while it can be seen: its timer stops on the table view, on
// another page and with the window hidden, and runs again when the pie is back.
TEST_F(StatisticChartsWindowTest, PieTurnsOnlyWhenShown) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  QTest::mouseClick(w.pageDetail->btDetailPage1, Qt::LeftButton);
  QTest::mouseClick(w.pageDetail->btRotate, Qt::LeftButton);
  ASSERT_TRUE(w.pageDetail->Timer1->isActive());
  QTest::mouseClick(w.pageDetail->btDetailPage0, Qt::LeftButton);
  EXPECT_FALSE(w.pageDetail->Timer1->isActive());
  QTest::mouseClick(w.pageDetail->btDetailPage1, Qt::LeftButton);
  EXPECT_TRUE(w.pageDetail->Timer1->isActive());
  QTest::mouseClick(w.btPage0, Qt::LeftButton);
  EXPECT_FALSE(w.pageDetail->Timer1->isActive());
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  EXPECT_TRUE(w.pageDetail->Timer1->isActive());
  w.hide();
  EXPECT_FALSE(w.pageDetail->Timer1->isActive());
  w.show();
  EXPECT_TRUE(w.pageDetail->Timer1->isActive());
}

// A period without time gives an empty list and pie and a grand total of 00:00.
TEST_F(StatisticChartsWindowTest, DetailOfAnEmptyPeriod) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  w.dateTo->setDate(QDate(2024, 2, 2));
  w.dateFrom->setDate(QDate(2024, 2, 1));
  QApplication::processEvents();
  EXPECT_TRUE(ListRows().isEmpty());
  EXPECT_EQ(w.pageDetail->Series3->count(), 0);
  EXPECT_EQ(w.pageDetail->lTotal_->text(), S("Grand total: 00:00"));
}

// Cancelling the gathering leaves the detail page empty and says so, and goes back to the
// table; the progress window is gone.
TEST_F(StatisticChartsWindowTest, CancelLeavesTheDetailEmpty) {
  TformStatistic& w = Open();
  bool sawWindow = false;
  QTimer::singleShot(0, &w, [&] {
    sawWindow = w.formWait->isVisible() && w.formWait->windowTitle() == S("Please, wait");
    QTest::mouseClick(w.formWait->btCancel, Qt::LeftButton);
  });
  w.btPage2Click();
  EXPECT_TRUE(sawWindow);
  EXPECT_FALSE(w.formWait->isVisible());
  EXPECT_EQ(w.Notebook1->currentIndex(), 0);
  EXPECT_TRUE(ListRows().isEmpty());
  EXPECT_EQ(w.pageDetail->Series3->count(), 0);
  EXPECT_EQ(w.pageDetail->lTotal_->text(), S("Gathering cancelled: no totals shown"));
  // Showing the page again gathers anew.
  w.btPage2Click();
  EXPECT_EQ(ListRows().size(), 4);
}

// Print builds the report of the page shown, from what the window shows.
TEST_F(StatisticChartsWindowTest, PrintChoosesTheReportOfThePage) {
  TformStatistic& w = Open();
  QStringList seen;
  w.preview = [&](reports::BandedReport& report) {
    const auto pages = report.Layout(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    QString kind = dynamic_cast<statistics::TrepStatistic*>(&report) ? S("table")
                   : dynamic_cast<statistics::TrepChart*>(&report)   ? S("chart")
                   : dynamic_cast<statistics::TrepDetail*>(&report)  ? S("detail")
                                                                     : S("?");
    int details = 0;
    for (const auto& placed : pages.at(0).bands)
      if (placed.band.kind == reports::BandKind::Detail) ++details;
    seen << kind + u' ' + QString::number(details) + u' ' +
                pages.at(0).bands[0].band.Label(S("lUser"))->text;
  };
  QTest::mouseClick(w.btPrint, Qt::LeftButton);
  w.btPage1Click();
  QTest::mouseClick(w.btPrint, Qt::LeftButton);
  w.btPage2Click();
  QTest::mouseClick(w.btPrint, Qt::LeftButton);
  EXPECT_EQ(seen, (QStringList{S("table 2 User: anna"), S("chart 1 User: anna"),
                               S("detail 4 User: anna")}));
}

// Each report's preview saves it as a PDF file straight away, without the printer dialog.
TEST_F(StatisticChartsWindowTest, PreviewSavesPdf) {
  TformStatistic& w = Open();
  QTemporaryDir dir;
  const QString file = dir.filePath(S("week"));
  w.choosePdfFile = [&file] { return file; };
  bool saved = false;
  QTimer::singleShot(200, &w, [&] {
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      if (auto* save = dialog->findChild<QAction*>(S("acSavePdf"))) {
        EXPECT_EQ(save->text(), S("Save as PDF..."));
        save->trigger();
        saved = true;
      }
      dialog->reject();
    }
  });
  QTest::mouseClick(w.btPrint, Qt::LeftButton);
  ASSERT_TRUE(saved);
  QFile pdf(file + S(".pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 1000);
}

// Ctrl+C in the week table and in the detail list puts the figures on the clipboard as a
// spreadsheet pastes them: tab-separated, with the column titles.
TEST_F(StatisticChartsWindowTest, CopyFigures) {
  TformStatistic& w = Open();
  w.pageGrid->RxDrawGrid->setFocus();
  QTest::keyClick(w.pageGrid->RxDrawGrid, Qt::Key_C, Qt::ControlModifier);
  const QStringList table = QApplication::clipboard()->text().split(u'\n');
  // the titles, then per week its dates and its times with the week's total
  ASSERT_GE(table.size(), 5);
  EXPECT_EQ(table[0], S("Mon\tTue\tWed\tThu\tFri\tSat\tSun\tWeek"));
  EXPECT_EQ(table[1], S("\t\t\t\t\t09/03\t10/03\t"));
  EXPECT_TRUE(table[3].startsWith(S("11/03\t12/03\t13/03"))) << table[3].toStdString();
  EXPECT_TRUE(table[4].startsWith(S("05:59"))) << table[4].toStdString();
  EXPECT_EQ(table[4].count(u'\t'), 7) << table[4].toStdString();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  // the progress window took the activation while it was up
  QApplication::setActiveWindow(&w);
  w.pageDetail->ListView->setFocus();
  ASSERT_TRUE(w.pageDetail->ListView->hasFocus());
  QTest::keyClick(w.pageDetail->ListView, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            S("Task name\tWorked time\nEditor\t13:00:00\nBrowser\t10:59:00\n"
              "Steam\t03:30:00\nMonitor\t02:00:00\n"));
  EXPECT_EQ(w.pageDetail->ListView->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(w.pageDetail->ListView->actions().value(0)->text(), S("Copy"));
}

// The real preview opens on the report and closes again.
TEST_F(StatisticChartsWindowTest, PreviewDialogOpens) {
  TformStatistic& w = Open();
  QString title;
  QTimer::singleShot(200, &w, [&] {
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  QTest::mouseClick(w.btPrint, Qt::LeftButton);
  EXPECT_EQ(title, S("Horalog Statistics"));
}

// Distance of two colours as the eye sees it (CIE76 on L*a*b*).
double ColourDistance(const QColor& p, const QColor& q) {
  const auto lab = [](const QColor& c) {
    const auto linear = [](double v) {
      v /= 255;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
      return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const auto a = lab(p), b = lab(q);
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// However many tasks the pie shows, no two slices share a colour, and two side by side in the
// pie and in its legend (the last and the first included) are clearly unlike.
TEST_F(StatisticChartsWindowTest, PieColoursNeverRepeat) {
  for (int count : {2, 11, 12, 13, 15, 24, 30, 40, 80, 200}) {
    SCOPED_TRACE(count);
    const std::vector<QColor> colours = statistics::SliceColours(count);
    ASSERT_EQ(int(colours.size()), count);
    std::set<QRgb> distinct;
    for (const QColor& c : colours) distinct.insert(c.rgb());
    EXPECT_EQ(int(distinct.size()), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_GE(ColourDistance(colours[size_t(i)], colours[size_t((i + 1) % count)]), 20)
          << "slices " << i << " and " << (i + 1) % count;
    }
    if (count <= 30) {
      // a legend of a couple of dozen tasks tells every one apart
      for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
          EXPECT_GE(ColourDistance(colours[size_t(i)], colours[size_t(j)]), 15)
              << "slices " << i << " and " << j;
    }
  }

  // Fifteen tasks on one day: fifteen slices of fifteen colours.
  QTemporaryDir dir;
  QStringList day;
  options::TaskCatalogue catalogue;
  for (int i = 1; i <= 15; ++i) {
    const QString application = S("/usr/bin/app") + QString::number(i);
    day << application + S("=00:") + QString::number(i + 10) + S(":00");
    catalogue.Add(options::TaskCatalogue::NewEntry(application, S("Task ") + QString::number(i)));
  }
  QFile store(dir.filePath(S("hg20work.txt")));
  ASSERT_TRUE(store.open(QIODevice::WriteOnly));
  store.write((S("[anna\t2024_3_15]\ntotal=05:00:00\n") + day.join(u'\n') + u'\n').toUtf8());
  store.close();
  form_ = std::make_unique<TformStatistic>(store.fileName(), catalogue.lines(), clock_);
  form_->SetBusy(true);
  form_->RestoreFormStorage();
  form_->FillUsers({S("anna")}, S("anna"));
  form_->show();
  QApplication::processEvents();
  QTest::mouseClick(form_->btPage2, Qt::LeftButton);
  QTest::mouseClick(form_->pageDetail->btDetailPage1, Qt::LeftButton);
  const statistics::PieSeries* slices = form_->pageDetail->Series3;
  ASSERT_EQ(slices->count(), 15);
  std::set<QRgb> shown;
  for (int i = 0; i < slices->count(); ++i) shown.insert(slices->Colour(i).rgb());
  EXPECT_EQ(shown.size(), size_t(15));
}

// The preview fits the screen's work area, as the other windows do, with Print and "Save as
// PDF..." on the screen and not hidden behind the tool bar's overflow button. Run also at
// twice the scale, where the screen is 400x400.
TEST_F(StatisticChartsWindowTest, PreviewFitsTheScreen) {
  TformStatistic& w = Open();
  const QRect area = w.screen()->availableGeometry();
  QRect frame;
  QStringList shown;
  QTimer::singleShot(200, &w, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    frame = dialog->frameGeometry();
    if (auto* bar = dialog->findChild<QToolBar*>()) {
      for (QAction* action : bar->actions()) {
        QWidget* button = bar->widgetForAction(action);
        if (button && button->isVisible() &&
            area.contains(QRect(button->mapToGlobal(QPoint()), button->size())))
          shown << action->text();
      }
    }
    dialog->reject();
  });
  QTest::mouseClick(w.btPrint, Qt::LeftButton);
  ASSERT_TRUE(frame.isValid());
  EXPECT_TRUE(area.contains(frame))
      << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height() << " on "
      << area.width() << 'x' << area.height();
  EXPECT_TRUE(shown.contains(S("Print"))) << shown.join(S(", ")).toStdString();
  EXPECT_TRUE(shown.contains(S("Save as PDF..."))) << shown.join(S(", ")).toStdString();
}

}  // namespace
