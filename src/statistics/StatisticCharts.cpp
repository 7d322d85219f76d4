#include "statistics/StatisticCharts.h"

#include "core/Durations.h"
#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "options/TaskCatalogue.h"
#include "statistics/StatisticTexts.h"

#include <QRegularExpression>
#include <QTime>

namespace statistics {

namespace {

const QString kNone = QStringLiteral("none");

options::TaskLine CellAt(const StatisticModel& model, int cellIndex) {
  if (cellIndex < 0) return {};
  return options::SplitTaskLine(model.Cells(cellIndex % 7, cellIndex / 7));
}

}  // namespace

double TimeTextValue(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("\\d+"));
  double parts[3] = {0, 0, 0};
  int n = 0;
  for (auto it = digits.globalMatch(text); it.hasNext() && n < 3;)
    parts[n++] = it.next().captured().toDouble();
  if (n == 0) return 0;
  return (parts[0] * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

double ValueTextValue(const QString& text) {
  QString number = text;
  number.replace(core::FormatSettings::Current().decimalSeparator, u'.');
  return number.toDouble();
}

std::vector<ChartBar> ChartBars(const StatisticModel& model) {
  std::vector<ChartBar> bars;
  if (model.rows() == 0) return bars;
  bars.reserve(size_t(model.PeriodDays()));
  for (int d = 0; d < model.PeriodDays(); ++d) {
    const options::TaskLine cell = CellAt(model, model.FirstColumn() + d);
    bars.push_back({cell.application, model.dateFrom().addDays(d), TimeTextValue(cell.name),
                    TimeTextValue(cell.group)});
  }
  return bars;
}

QStringList DayLabels(const std::vector<ChartBar>& bars, int dayRoom, int monthRoom) {
  const int count = int(bars.size());
  const int room = std::max(monthRoom, 2);
  QStringList labels;
  for (int step : {1, 3, 7}) {
    const int offset = step > 1 ? 1 : 0;
    if ((count - offset + step - 1) / step > std::max(dayRoom, 2)) continue;
    for (int i = 0; i < count; ++i)
      labels << (i >= offset && (i - offset) % step == 0 ? bars[size_t(i)].label : QString());
    return labels;
  }
  // Beyond weeks: the first day of a month, of every third, sixth or twelfth month, and then
  // of every so many years, whichever is the first that fits.
  const auto& months = core::FormatSettings::Current().shortMonthNames;
  const auto starts = [&](const QDate& d, int everyMonths) {
    return d.day() == 1 && ((d.year() * 12 + d.month() - 1) % everyMonths) == 0;
  };
  for (int every : {1, 3, 6, 12, 24, 60, 120, 1200}) {
    int n = 0;
    for (const ChartBar& b : bars) n += starts(b.date, every) ? 1 : 0;
    if (n > room && every < 1200) continue;
    for (const ChartBar& b : bars)
      labels << (b.date.isValid() && starts(b.date, every)
                     ? months[size_t(b.date.month() - 1)] + u' ' + QString::number(b.date.year())
                     : QString());
    return labels;
  }
  return labels;
}

QString BarText(const ChartBar& bar, bool compare, const QString& compareText) {
  QString text = bar.label + QStringLiteral(": ") + core::FormatDuration(bar.time1);
  if (compare)
    text +=
        QStringLiteral(", ") + compareText + QStringLiteral(": ") + core::FormatDuration(bar.time2);
  return text;
}

QString TabSeparated(const QList<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (QString cell : row) {
      for (QChar& c : cell)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
      cells << cell.trimmed();
    }
    text += cells.join(u'\t') + u'\n';
  }
  return text;
}

QString WeekTableText(const StatisticModel& model, const std::array<QString, 8>& titles,
                      bool compare) {
  QList<QStringList> rows;
  rows << QStringList(titles.begin(), titles.end());
  for (int r = 0; r < model.rows(); ++r) {
    QStringList dates, times, compared;
    for (int k = 0; k < 8; ++k) {
      const options::TaskLine cell = options::SplitTaskLine(model.Cells(k, r));
      // The week's column holds its totals where the days hold their dates: WEEK1 TAB WEEK2,
      // which the split puts in the first and the last field.
      if (k == 7) {
        dates << QString();
        times << cell.application;
        compared << cell.group;
      } else {
        dates << cell.application;
        times << cell.name;
        compared << cell.group;
      }
    }
    rows << dates << times;
    if (compare) rows << compared;
  }
  return TabSeparated(rows);
}

QString BarClickMessage(const StatisticModel& model, int index, const QString& compareText) {
  const options::TaskLine cell = CellAt(model, index + model.FirstColumn());
  QString time2 = cell.group;
  if (time2.isEmpty()) time2 = core::FormatSettings::Current().FormatTime(QTime(0, 0), true);
  QString message = localisation::LangString(154) + cell.application + QStringLiteral("\n\n") +
                    localisation::LangString(155) + cell.name;
  if (model.Task2Key() != kNone) message += u'\n' + compareText + QStringLiteral(": ") + time2;
  return message;
}

QString ShareText(const std::vector<TaskTotal>& totals, int index) {
  if (index < 0 || size_t(index) >= totals.size()) return {};
  double sum = 0;
  for (const TaskTotal& t : totals) sum += t.total;
  const double share = sum > 0 ? totals[size_t(index)].total / sum * 100 : 0;
  // With the language's decimal separator, as the compared total reads.
  QString text = QString::number(share, 'f', 1);
  text.replace(u'.', core::FormatSettings::Current().decimalSeparator);
  return text + QStringLiteral(" %");
}

QString SliceLabel(const QString& name, double value) {
  return name.left(30) + QStringLiteral(" (") + core::FormatDuration(value) + u')';
}

QString SliceClickMessage(const std::vector<TaskTotal>& totals, int index) {
  if (index < 0 || size_t(index) >= totals.size()) return {};
  const TaskTotal& t = totals[size_t(index)];
  return t.name + u'\n' + localisation::LangString(156) + core::FormatDuration(t.total) + u'\n' +
         localisation::LangString(sShare) + ShareText(totals, index);
}

}  // namespace statistics
