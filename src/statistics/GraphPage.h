#pragma once

#include "statistics/StatisticChartView.h"
#include "statistics/StatisticModel.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace statistics {

// The graph page ("Graph"): a bar per day of the period, a second one per day in a
// comparison. The mouse or the arrow keys tell a bar's day and times; a click or Enter tells
// them in a message.
class GraphPage : public QWidget {
 public:
  // `compareName` gives the compared selection's name; `showMessage` tells the user.
  GraphPage(const StatisticModel& model, std::function<QString()> compareName,
            std::function<void(const QString&)> showMessage, QWidget* parent);

  // Draws the bars of the model's period.
  void FillChart();
  // Tells bar `index`'s day and times and marks the bar; -1 for none.
  void ShowBar(int index);
  void Chart1ClickSeries(int series, int index);
  // The chart on white without its frame, at its size on the screen, for printing.
  QImage Picture() const;
  // The axis title in the current language.
  void ApplyLanguageTexts();

  // The bar chart.
  BarChart* Chart1;
  // The day and times of the bar under the mouse or chosen with the arrow keys.
  QLabel* lBarValue;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const StatisticModel& model_;
  std::function<QString()> compareName_;
  std::function<void(const QString&)> showMessage_;
  int currentBar_ = -1;  // chosen with the arrow keys
};

}  // namespace statistics
