#include "statistics/StatisticChartView.h"

#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "statistics/StatisticTexts.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace statistics {

QColor MainBarColour() { return QColor(128, 0, 255); }
QColor CompareBarColour() { return QColor(0, 255, 0); }

std::vector<QColor> SliceColours(int count) {
  // Twelve hues apart from each other, each dark enough to stand out from white paper.
  static const QRgb kPalette[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b,
                                  0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf, 0x393b79, 0xad494a};
  constexpr int n = int(std::size(kPalette));
  std::vector<QColor> colours;
  colours.reserve(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) colours.emplace_back(kPalette[i % n]);
  // Round the circle the last slice touches the first: when both came out alike, the last
  // takes the next colour, which is neither its left nor its right neighbour's.
  if (count > 2 && colours.back() == colours.front())
    colours.back() = QColor(kPalette[(count) % n]);
  return colours;
}

int PieFrameMs(double refreshRate) {
  const int screen = refreshRate > 1 ? int(std::ceil(1000 / refreshRate)) : 0;
  return std::max(40, screen);
}

BarChart::BarChart(QChartView* chartView)
    : view(chartView),
      chart(new QChart),
      series(new QBarSeries),
      Series1(new QBarSet(QStringLiteral("Series1"))),
      Series2(new QBarSet(QStringLiteral("Series2"))),
      axisDays(new QCategoryAxis),
      axisTime(new QValueAxis) {
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->hide();
  chart->setBackgroundRoundness(0);
  // Margins of 1 % at the bottom, left and right and 3 % at the top, roughly.
  chart->setMargins(QMargins(4, 10, 6, 4));
  for (QBarSet* set : {Series1, Series2}) {
    set->setPen(Qt::NoPen);
    set->setParent(chart);
  }
  Series1->setColor(MainBarColour());
  Series2->setColor(CompareBarColour());
  series->append(Series1);
  series->setBarWidth(0.8);
  chart->addSeries(series);
  chart->addAxis(axisDays, Qt::AlignBottom);
  chart->addAxis(axisTime, Qt::AlignLeft);
  series->attachAxis(axisDays);
  series->attachAxis(axisTime);
  axisTime->setTitleText(localisation::LangString(sTimeHours));
  axisTime->setLabelFormat(QStringLiteral("%g"));
  axisTime->setMinorTickCount(0);
  axisDays->setGridLineVisible(false);
  axisDays->setTruncateLabels(false);
  axisDays->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axisDays->setMinorTickCount(0);
  view->setChart(chart);
  view->setRenderHint(QPainter::Antialiasing);
}

void BarChart::Fill(const std::vector<ChartBar>& bars, bool compare) {
  Series1->remove(0, Series1->count());
  Series2->remove(0, Series2->count());
  const bool hasSecond = series->barSets().contains(Series2);
  if (compare && !hasSecond) {
    series->append(Series2);
  } else if (!compare && hasSecond) {
    series->take(Series2);
    Series2->setParent(chart);
  }
  QList<qreal> values1, values2;
  double highest = 0;
  const int count = int(bars.size());
  QStringList days;
  for (size_t i = 0; i < bars.size() && i < 40; ++i) days << bars[i].label;
  QStringList months;
  for (const QString& month : core::FormatSettings::Current().shortMonthNames)
    months << month + QStringLiteral(" 2024");
  const QStringList shown = DayLabels(bars, LabelRoom(days), LabelRoom(months));
  for (const QString& label : axisDays->categoriesLabels()) axisDays->remove(label);
  QSet<QString> used;
  for (int i = 0; i < count; ++i) {
    const ChartBar& bar = bars[size_t(i)];
    // The axis wants labels that differ: the same day of a later year gets a zero-width
    // space.
    if (QString label = shown.value(i); !label.isEmpty()) {
      while (used.contains(label)) label += QChar(0x200B);
      used.insert(label);
      axisDays->append(label, i);
    }
    values1 << bar.time1 * 24;
    values2 << bar.time2 * 24;
    highest = std::max({highest, bar.time1 * 24, compare ? bar.time2 * 24 : 0.0});
  }
  Series1->append(values1);
  if (compare) Series2->append(values2);
  // Bar i stands at i, half a day to each side.
  axisDays->setStartValue(-0.5);
  axisDays->setRange(-0.5, std::max(count, 1) - 0.5);
  axisTime->setRange(0, std::max(1.0, std::ceil(highest)));
  axisTime->applyNiceNumbers();
}

int BarChart::LabelRoom(const QStringList& labels) const {
  const QFontMetrics metrics(axisDays->labelsFont());
  int widest = 1;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  // The value axis and the margins take about 60 pixels of the view.
  const int plot = std::max(view->width(), 400) - 60;
  return std::max(2, plot / (widest + 8));
}

QImage BarChart::Picture(const QSize& size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QBrush background = chart->backgroundBrush();
  chart->setBackgroundBrush(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  view->render(&painter, QRectF(QPointF(0, 0), size), view->viewport()->rect());
  painter.end();
  chart->setBackgroundBrush(background);
  return image;
}

}  // namespace statistics
