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

namespace {

// A colour in CIE L*a*b*, where distances are roughly what the eye sees.
struct Lab {
  double l = 0, a = 0, b = 0;
};

double Linear(double channel) {
  channel /= 255;
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

Lab ToLab(const QColor& c) {
  const double r = Linear(c.red()), g = Linear(c.green()), b = Linear(c.blue());
  // sRGB to XYZ, white point D65.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// Contrast against white paper, as the accessibility guidelines count it.
double ContrastOnWhite(const QColor& c) {
  const double luminance =
      0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
  return 1.05 / (luminance + 0.05);
}

// Slices side by side, the last and the first included, differ at least this much.
constexpr double kNeighbourDistance = 25;
// A slice differs from every other at least this much while such colours are left.
constexpr double kOtherDistance = 20;

// The next colour after `taken`: a hue far from the one before, dark enough for white paper,
// clearly unlike both neighbours, unlike every other as far as colours allow, and never the
// same as any.
QColor NextSliceColour(const std::vector<QColor>& taken, const std::vector<Lab>& labs) {
  const size_t index = taken.size();
  const double start = std::fmod(double(index) * 137.508, 360.0);
  // Saturation and lightness: strong, muted, bright, dark and deep shades of a hue.
  static const double kShades[][2] = {{0.78, 0.42}, {0.62, 0.34}, {0.9, 0.5}, {0.5, 0.28},
                                      {0.6, 0.22},  {0.45, 0.45}, {1.0, 0.35}};
  const auto unused = [&](const QColor& c) {
    return std::none_of(taken.begin(), taken.end(),
                        [&](const QColor& t) { return t.rgb() == c.rgb(); });
  };
  // Ever smaller distances to the others, down to none but being another colour.
  for (const double others : {kOtherDistance, kOtherDistance / 2, kOtherDistance / 4, 0.0}) {
    for (int step = 0; step<360; step += others> 0 ? 10 : 1) {
      const double hue = std::fmod(start + step, 360.0);
      for (const auto& shade : kShades) {
        const QColor candidate =
            QColor::fromHslF(float(hue / 360), float(shade[0]), float(shade[1])).toRgb();
        if (ContrastOnWhite(candidate) < 2.2) continue;
        const Lab lab = ToLab(candidate);
        if (Distance(lab, labs.back()) < kNeighbourDistance ||
            Distance(lab, labs.front()) < kNeighbourDistance || !unused(candidate))
          continue;
        bool fits = true;
        for (size_t i = 0; i < index && fits; ++i) fits = Distance(lab, labs[i]) >= others;
        if (fits) return candidate;
      }
    }
  }
  // Thousands of slices: any dark colour not taken yet.
  QColor c = QColor::fromHslF(float(start / 360), 0.7f, 0.3f).toRgb();
  while (!unused(c)) c.setRgb((c.rgb() + 0x010307) & 0x7f7f7f);
  return c;
}

}  // namespace

std::vector<QColor> SliceColours(int count) {
  // Twelve hues apart from each other, each dark enough to stand out from white paper; the
  // slices after them get colours of their own worked out once.
  static const QRgb kPalette[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b,
                                  0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf, 0x393b79, 0xad494a};
  static std::vector<QColor> sequence;
  static std::vector<Lab> labs;
  while (int(sequence.size()) < count) {
    const QColor next = sequence.size() < std::size(kPalette) ? QColor(kPalette[sequence.size()])
                                                              : NextSliceColour(sequence, labs);
    sequence.push_back(next);
    labs.push_back(ToLab(next));
  }
  return std::vector<QColor>(sequence.begin(), sequence.begin() + std::max(count, 0));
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
