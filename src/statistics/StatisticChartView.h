#pragma once

#include "statistics/StatisticCharts.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace statistics {

// The bar chart of the graph page, also drawn off screen for the printed chart report and
// for horalog-report's PDF: a bar per day (two side by side with a comparison), the time in
// hours up the left with its title, and the days along the bottom where there is room.
class BarChart : public QFrame {
 public:
  explicit BarChart(QWidget* parent = nullptr);

  // One bar per day; the second row only with a comparison. Days are labelled as many as the
  // chart's width has room for.
  void Fill(const std::vector<ChartBar>& bars, bool compare);
  // How many labels as wide as the widest of `labels` fit beside each other.
  int LabelRoom(const QStringList& labels) const;
  // The chart as a picture of `size` pixels on white, without the frame, for printing.
  QImage Picture(const QSize& size) const;
  // The title of the time axis.
  void SetTimeTitle(const QString& title);
  QString TimeTitle() const { return timeTitle_; }

  // What the chart shows: one or two rows of `BarCount()` bars, the value of bar `index` of
  // row `row` in hours, and the row's colour.
  int BarCount() const { return int(bars_.size()); }
  int RowCount() const { return compare_ ? 2 : 1; }
  double Value(int row, int index) const;
  QColor RowColour(int row) const;
  // The labels under the bars at the chart's width, empty where a bar has none.
  QStringList ShownDayLabels() const;
  // The highest value of the time axis and the distance of its ticks, in hours, for a plot
  // `plotHeight` pixels high.
  std::pair<double, double> TimeScale(int plotHeight) const;

  // The marked bar (both rows), -1 for none.
  int MarkedBar() const { return marked_; }
  void MarkBar(int index);
  // The bar of row `row` at `index` in widget coordinates, and the bar under `point` (its row
  // in `row`), -1 for none.
  QRectF BarRect(int row, int index) const;
  int BarAt(const QPointF& point, int* row = nullptr) const;

  // The mouse went onto bar `index`, or off the bars (-1).
  std::function<void(int index)> hovered;
  // A click on bar `index` of row `row`.
  std::function<void(int row, int index)> clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Where things go in a chart drawn into `area`.
  struct Layout {
    QRectF plot;
    double top = 1, step = 1;  // the time axis, in hours
  };
  Layout LayoutIn(const QRectF& area) const;
  QRectF BarRectIn(const Layout& layout, int row, int index) const;
  // Draws the chart into `area`, labelled as a chart `width` pixels wide.
  void Paint(QPainter& painter, const QRectF& area, int width) const;
  void SetHovered(int index);

  std::vector<ChartBar> bars_;
  bool compare_ = false;
  QString timeTitle_;
  int marked_ = -1;
  int hovered_ = -1;
  int pressed_ = -1;
};

// The slices of a pie: a task each, with its label, value and colour; at most one is lifted
// out of the pie. The pie starts at `StartAngle()` degrees clockwise from the top.
class PieSeries : public QObject {
 public:
  explicit PieSeries(QObject* parent = nullptr);

  struct Slice {
    QString label;
    double value = 0;
    QColor colour;
  };
  void Clear();
  void Append(std::vector<Slice> slices);
  int count() const { return int(slices_.size()); }
  QString Label(int index) const;
  double Value(int index) const;
  QColor Colour(int index) const;
  // The slice's share of the whole pie, 0 to 1.
  double Percentage(int index) const;
  double Sum() const { return sum_; }

  // The slice lifted out of the pie, -1 for none.
  int ExplodedSlice() const { return exploded_; }
  bool IsExploded(int index) const { return index >= 0 && index == exploded_; }
  void SetExploded(int index);

  double StartAngle() const { return startAngle_; }
  void SetStartAngle(double degrees);

  // Called on every change, so that the pie is drawn again.
  std::function<void()> changed;

 private:
  void Changed() const;

  std::vector<Slice> slices_;
  double sum_ = 0;
  int exploded_ = -1;
  double startAngle_ = 90;
};

// The pie of the detail page: the slices of `series` on white, the lifted one a little out.
class PieChart : public QWidget {
 public:
  explicit PieChart(QWidget* parent = nullptr);

  PieSeries* series() const { return series_; }
  // The slice under `point` in widget coordinates, -1 for none.
  int SliceAt(const QPointF& point) const;
  // The slice's middle, to point at it.
  QPointF SliceCentre(int index) const;

  // The mouse went onto slice `index`, or off the pie (-1).
  std::function<void(int index)> hovered;
  // A click on slice `index`.
  std::function<void(int index)> clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The pie's square and the distance a lifted slice moves out.
  QRectF PieRect() const;
  double ExplodeDistance() const;
  void SetHovered(int index);

  PieSeries* series_;
  int hovered_ = -1;
  int pressed_ = -1;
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
