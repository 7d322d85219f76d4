#pragma once

#include "core/Clock.h"
#include "core/SortedStrings.h"
#include "statistics/StatisticChartView.h"
#include "statistics/StatisticModel.h"
#include "statistics/TrepDetail.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

namespace statistics {

class TformWait;

// The detail page ("Detail"): every task's time over the period, largest first, as a list or
// as a pie with a legend beside it; the pie may turn. Its header (pDetail) takes the place of
// the window's task row while the page shows.
class DetailPage : public QWidget {
 public:
  // What the page borrows from the window.
  struct Hooks {
    // The icon cache: application paths each followed by a TAB, and the icons at the same
    // positions; either may be empty.
    std::function<const core::SortedStrings*()> iconList = {};
    std::function<QList<QIcon>()> appIcons = {};
    // Tells the user what failed, and what a click on a slice found.
    std::function<void(const QString&)> showError = {};
    std::function<void(const QString&)> showMessage = {};
    // The window is on the screen with this page in front: only then does the pie turn.
    std::function<bool()> inFront = {};
  };
  // `formWait` shows the gathering of the totals; `listFont` is the legend's font.
  DetailPage(StatisticModel& model, const core::Clock& clock, TformWait* formWait,
             const QFont& listFont, Hooks hooks, QWidget* parent);

  // Gathers the totals of the model's selection and fills the list, the pie and the legend.
  void FillDetail();
  void Chart2ClickSeries(int index);
  // The slice under the mouse, -1 for none.
  void Chart2MouseMove(int slice);
  void btDetailPage0Click() { ShowDetailView(0); }
  void btDetailPage1Click() { ShowDetailView(1); }
  void btRotateClick();
  void Timer1Timer();
  // 0 for the list, 1 for the pie.
  int detailPage() const { return detailPage_; }
  void ShowDetailView(int view);
  // The pie turns only while it can be seen and its button is down.
  void UpdateTurning();
  // The list's rows, as the detail report prints them.
  std::vector<DetailRow> DetailRows() const;
  // The names screen readers say, in the current language.
  void ApplyLanguageTexts();

  // The page's header, shown in place of the task row.
  QFrame* pDetail;
  // Shows the list.
  QToolButton* btDetailPage0;
  // Shows the pie.
  QToolButton* btDetailPage1;
  // Turns the pie while it is down.
  QToolButton* btRotate;
  // The period's grand total, or that the gathering was cancelled.
  QLabel* lTotal_;
  // The list (page 0) or the pie with its legend (page 1).
  QStackedWidget* Notebook2;
  // The list: a row per task with its time.
  QTreeWidget* ListView;
  // The pie chart.
  PieChart* Chart2;
  // The pie's legend: every slice whole, with its colour, time and share; it scrolls.
  QTreeWidget* lvLegend;
  // The pie's slices, a task each.
  PieSeries* Series3;
  // A swatch in the colour of the slice under the mouse, at the pie's top right.
  QFrame* Shape1;
  // Turns the pie a step at each tick.
  QTimer* Timer1;

 private:
  // A slice's name, time and share, as the hover and the legend tell it.
  QString SliceText(int index) const;

  StatisticModel& model_;
  const core::Clock& clock_;
  TformWait* formWait_;
  QFont listFont_;
  Hooks hooks_;
  int detailPage_ = 0;
  // Where the turning pie started, and when.
  double turnStartAngle_ = 0;
  std::chrono::steady_clock::time_point turnStart_{};
  bool fillingDetail_ = false;
};

}  // namespace statistics
