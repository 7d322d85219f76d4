#pragma once

#include "statistics/StatisticModel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace statistics {

// One bar of the graph page: a day of the period.
struct ChartBar {
  QString label;
  QDate date;
  double time1 = 0;  // day fractions
  double time2 = 0;
};

// The bars of the period in day order, from the week table's cells.
std::vector<ChartBar> ChartBars(const StatisticModel& model);

// The label under each bar, empty where a bar has none: as many as fit (`dayRoom` day labels
// or `monthRoom` month labels side by side), on every day, every third day, every week, then
// on the first day of every month, quarter, half year or year ("Mar 2024"), so that a period
// of several years is still labelled. Every third day and every week start at the second
// bar: the axis drops a first label that is wider than its bar.
QStringList DayLabels(const std::vector<ChartBar>& bars, int dayRoom, int monthRoom);

// What a bar tells on hover and with the arrow keys: the day, and its times.
QString BarText(const ChartBar& bar, bool compare, const QString& compareText);

// The message of a click on bar `index` of either row; `compareText` is the compared
// selection's text, used only with a comparison.
QString BarClickMessage(const StatisticModel& model, int index, const QString& compareText);

// The label of a pie slice: the first 30 characters of the name and the long duration.
QString SliceLabel(const QString& name, double value);

// Slice `index`'s share of all the totals, "39,6 %" with the language's decimal separator.
QString ShareText(const std::vector<TaskTotal>& totals, int index);

// The message of a click on slice `index`: the task's name, time and share. The time is taken as
// the number, not read back from the five decimals of slTaskDetail, which lose a second.
QString SliceClickMessage(const std::vector<TaskTotal>& totals, int index);

// The week table as a spreadsheet pastes it: tab-separated, the column titles first, then per
// week a line of the days' dates, a line of their times with the week's total, and with a
// comparison a line of the compared times.
QString WeekTableText(const StatisticModel& model, const std::array<QString, 8>& titles,
                      bool compare);
// Rows of cells as tab-separated lines; a TAB or a line break inside a cell is a blank.
QString TabSeparated(const QList<QStringList>& rows);

// A time text "h:nn:ss" as a day fraction; an empty text is 0.
double TimeTextValue(const QString& text);
// A value written by ValueText, back as a number.
double ValueTextValue(const QString& text);

}  // namespace statistics
