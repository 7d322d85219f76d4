#pragma once

#include "statistics/StatisticCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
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
  QBarCategoryAxis* axisDays;
  QValueAxis* axisTime;

  // One bar per day; the second row only with a comparison.
  void Fill(const std::vector<ChartBar>& bars, bool compare);
  // The chart as a picture of `size` pixels on white, for printing.
  QImage Picture(const QSize& size) const;
};

// The colours of the two rows.
QColor MainBarColour();
QColor CompareBarColour();

}  // namespace statistics
