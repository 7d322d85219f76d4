#pragma once

#include "statistics/StatisticCharts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QValueAxis>
#include <vector>

namespace statistics {

// The bar chart of the graph page, also drawn off screen for the printed chart report.
class BarChart {
 public:
  // The chart in its view; the view owns everything.
  explicit BarChart(QChartView* view);

  QChartView* view;
  QChart* chart;
  QBarSeries* series;
  QBarSet* Series1;
  QBarSet* Series2;
  // The days along the bars: a label where there is room for one. A value axis with labels at
  // chosen bars, not one category per day: that axis hides a label that a neighbour's empty
  // one overlaps, which left a year without any.
  QCategoryAxis* axisDays;
  QValueAxis* axisTime;

  // One bar per day; the second row only with a comparison. Days are labelled as many as the
  // chart's width has room for.
  void Fill(const std::vector<ChartBar>& bars, bool compare);
  // How many labels as wide as the widest of `labels` fit beside each other.
  int LabelRoom(const QStringList& labels) const;
  // The chart as a picture of `size` pixels on white, for printing.
  QImage Picture(const QSize& size) const;
};

// The colours of the two rows.
QColor MainBarColour();
QColor CompareBarColour();

// The colours of a pie's `count` slices in order: clearly different hues that read on white
// and in print. No two slices share a colour, however many there are, and two side by side
// (the last and the first included) are clearly unlike. The first slices keep their colours
// whatever the count.
std::vector<QColor> SliceColours(int count);

// The pie turns at the speed it was designed with, 64 degrees a second (a degree per tick of
// a timer that fired 64 times a second), however often it is drawn.
constexpr double kPieDegreesPerSecond = 64;
// How often a turning pie is drawn: 25 times a second, less on a slower screen.
int PieFrameMs(double refreshRate);

}  // namespace statistics
