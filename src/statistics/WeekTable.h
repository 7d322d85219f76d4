#pragma once

#include "statistics/StatisticModel.h"

#include <QColor>
#include <QFont>
#include <QTableView>
#include <QWidget>
#include <array>
#include <functional>

class QPainter;

namespace statistics {

class WeekTableModel;
class WeekHeaderModel;

// How the table's day cells look: the fonts, the day marks and their colours.
struct WeekCellStyle {
  QFont normal;                 // the times (lNormalFont's)
  QFont small;                  // the day labels (lSmallFont's)
  QColor labelColour;           // a day label without a mark
  QColor text;                  // the times of the selection
  std::array<QColor, 3> marks;  // not worked, more than mark2 hours, more than mark3 hours
  int mark2 = 0;
  int mark3 = 0;
};

// Paints one cell of the table of weeks (`cell` as the model keeps it); column 7 holds the
// week's sums. A comparison shows the first selection in grey above the second.
void PaintWeekCell(QPainter& painter, const QRect& rect, const QString& cell, int column,
                   bool compare, const WeekCellStyle& style);
// Paints one day title over the table: weekends in silver, the week's column in pink.
void PaintDayTitle(QPainter& painter, const QRect& rect, const QFont& font, int column,
                   WeekStyle weekStyle, const QString& title);

// The table page ("Grid"): the day titles (gridWeek) over the table of weeks (RxDrawGrid).
// The window paints the cells, so that its marks and fonts apply.
class WeekTablePage : public QWidget {
 public:
  using CellPainter = std::function<void(QPainter&, const QRect&, int column, int row)>;
  using TitlePainter = std::function<void(QPainter&, const QRect&, int column)>;
  WeekTablePage(const StatisticModel& model, CellPainter paintCell, TitlePainter paintTitle,
                QWidget* parent);

  // The model changed: both grids are painted again, the current cell kept where it can be.
  void Repaint();

  // The row of day titles over the table.
  QTableView* gridWeek;
  // The table of weeks: a row per week, a column per day and one for the week's sums.
  QTableView* RxDrawGrid;

 private:
  WeekTableModel* tableModel_;
  WeekHeaderModel* headerModel_;
};

}  // namespace statistics
