#include "statistics/StatisticChartView.h"

#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "statistics/StatisticTexts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <tuple>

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

namespace {

// The chart's white face sits this far inside the widget, as on a sheet.
constexpr int kFaceMargin = 6;
constexpr double kBarWidth = 0.8;  // of a day's room
constexpr int kTickLength = 5;
const QColor kAxisColour(0x80, 0x80, 0x80);
const QColor kGridColour(0xe2, 0xe2, 0xe2);
const QColor kTextColour(0x20, 0x20, 0x20);

// "%g" of a tick: 2, 0.5, 10.
QString TickText(double value) { return QString::number(value, 'g', 6); }

QFont TitleFont(const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return bold;
}

// Charts are graphics with a name and a description of what they show.
class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
};

QAccessibleInterface* ChartAccessibleFactory(const QString&, QObject* object) {
  if (auto* w = dynamic_cast<BarChart*>(object)) return new ChartAccessible(w);
  if (auto* w = dynamic_cast<PieChart*>(object)) return new ChartAccessible(w);
  return nullptr;
}

void InstallChartAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(ChartAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

// ---- the bar chart

BarChart::BarChart(QWidget* parent) : QFrame(parent) {
  InstallChartAccessible();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void BarChart::SetTimeTitle(const QString& title) {
  timeTitle_ = title;
  update();
}

void BarChart::Fill(const std::vector<ChartBar>& bars, bool compare) {
  bars_ = bars;
  compare_ = compare;
  marked_ = -1;
  hovered_ = -1;
  pressed_ = -1;
  update();
}

double BarChart::Value(int row, int index) const {
  if (index < 0 || index >= BarCount() || row < 0 || row >= RowCount()) return 0;
  const ChartBar& bar = bars_[size_t(index)];
  return (row == 0 ? bar.time1 : bar.time2) * 24;
}

QColor BarChart::RowColour(int row) const {
  return row == 0 ? MainBarColour() : CompareBarColour();
}

namespace {

// How many labels `widest` pixels wide fit beside each other on a chart `width` pixels wide.
int LabelRoomAt(int widest, int width) {
  // The time axis and the margins take about 60 pixels.
  const int plot = std::max(width, 400) - 60;
  return std::max(2, plot / (std::max(widest, 1) + 8));
}

int Widest(const QFontMetrics& metrics, const QStringList& labels) {
  int widest = 1;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  return widest;
}

// The labels under `bars` on a chart `width` pixels wide.
QStringList LabelsAt(const std::vector<ChartBar>& bars, const QFontMetrics& metrics, int width) {
  QStringList days;
  for (size_t i = 0; i < bars.size() && i < 40; ++i) days << bars[i].label;
  QStringList months;
  for (const QString& month : core::FormatSettings::Current().shortMonthNames)
    months << month + QStringLiteral(" 2024");
  return DayLabels(bars, LabelRoomAt(Widest(metrics, days), width),
                   LabelRoomAt(Widest(metrics, months), width));
}

}  // namespace

int BarChart::LabelRoom(const QStringList& labels) const {
  return LabelRoomAt(Widest(QFontMetrics(font()), labels), contentsRect().width());
}

QStringList BarChart::ShownDayLabels() const {
  return LabelsAt(bars_, QFontMetrics(font()), contentsRect().width());
}

std::pair<double, double> BarChart::TimeScale(int plotHeight) const {
  double highest = 0;
  for (int row = 0; row < RowCount(); ++row)
    for (int i = 0; i < BarCount(); ++i) highest = std::max(highest, Value(row, i));
  const double high = std::max(1.0, std::ceil(highest));
  // Ticks at 1, 2 or 5 times a power of ten, at most five steps and no closer than about two
  // lines of text.
  const int lineHeight = QFontMetrics(font()).height();
  const int most = std::clamp(plotHeight / std::max(2 * lineHeight, 1), 2, 5);
  double step = std::pow(10.0, std::floor(std::log10(high / most)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (high / (step * factor) <= most + 1e-9) {
      step *= factor;
      break;
    }
  }
  return {std::ceil(high / step - 1e-9) * step, step};
}

BarChart::Layout BarChart::LayoutIn(const QRectF& area) const {
  const QFontMetrics metrics(font());
  const QFontMetrics title(TitleFont(font()));
  Layout l;
  const double top = area.top() + 10 + metrics.height() / 2.0;
  const double bottom = area.bottom() - 4 - metrics.height() - kTickLength - 2;
  std::tie(l.top, l.step) = TimeScale(int(bottom - top));
  int widest = 0;
  for (double v = 0; v <= l.top + l.step / 2; v += l.step)
    widest = std::max(widest, metrics.horizontalAdvance(TickText(v)));
  const double left = area.left() + 6 + title.height() + 6 + widest + kTickLength + 2;
  const double right = area.right() - 12;
  l.plot =
      QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
  return l;
}

QRectF BarChart::BarRectIn(const Layout& layout, int row, int index) const {
  if (index < 0 || index >= BarCount() || row < 0 || row >= RowCount()) return {};
  const double slot = layout.plot.width() / BarCount();
  const double group = slot * kBarWidth;
  const double width = group / RowCount();
  const double x = layout.plot.left() + slot * index + (slot - group) / 2 + width * row;
  const double height = std::min(Value(row, index) / layout.top, 1.0) * layout.plot.height();
  return QRectF(x, layout.plot.bottom() - height, width, height);
}

QRectF BarChart::BarRect(int row, int index) const {
  return BarRectIn(
      LayoutIn(
          QRectF(contentsRect()).adjusted(kFaceMargin, kFaceMargin, -kFaceMargin, -kFaceMargin)),
      row, index);
}

int BarChart::BarAt(const QPointF& point, int* row) const {
  const Layout layout = LayoutIn(
      QRectF(contentsRect()).adjusted(kFaceMargin, kFaceMargin, -kFaceMargin, -kFaceMargin));
  if (BarCount() == 0 || !layout.plot.contains(point)) return -1;
  const int index =
      std::clamp(int((point.x() - layout.plot.left()) / (layout.plot.width() / BarCount())), 0,
                 BarCount() - 1);
  for (int r = 0; r < RowCount(); ++r) {
    QRectF bar = BarRectIn(layout, r, index);
    // A short bar is as easy to point at as one a few pixels high.
    if (bar.height() < 4) bar.setTop(bar.bottom() - 4);
    if (bar.adjusted(0, -1, 0, 1).contains(point)) {
      if (row) *row = r;
      return index;
    }
  }
  return -1;
}

void BarChart::MarkBar(int index) {
  const int next = index >= 0 && index < BarCount() ? index : -1;
  if (next == marked_) return;
  marked_ = next;
  update();
}

void BarChart::Paint(QPainter& painter, const QRectF& area, int width) const {
  const Layout l = LayoutIn(area);
  const QFontMetrics metrics(font());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(area, Qt::white);
  painter.setFont(font());

  // The time axis: grid lines and their values, the title standing up beside them.
  for (int tick = 0; tick * l.step <= l.top + l.step / 2; ++tick) {
    const double value = tick * l.step;
    const double y = std::round(l.plot.bottom() - value / l.top * l.plot.height()) + 0.5;
    painter.setPen(QPen(tick == 0 ? kAxisColour : kGridColour, 1));
    painter.drawLine(QPointF(l.plot.left() - kTickLength, y), QPointF(l.plot.right(), y));
    painter.setPen(kTextColour);
    const QRectF label(area.left(), y - metrics.height() / 2.0,
                       l.plot.left() - kTickLength - 3 - area.left(), metrics.height());
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, TickText(value));
  }
  painter.setPen(QPen(kAxisColour, 1));
  const double axisX = std::round(l.plot.left()) + 0.5;
  painter.drawLine(QPointF(axisX, l.plot.top()), QPointF(axisX, l.plot.bottom()));
  painter.save();
  painter.setFont(TitleFont(font()));
  painter.setPen(kTextColour);
  painter.translate(area.left() + 6, l.plot.center().y());
  painter.rotate(-90);
  const QFontMetrics title(painter.font());
  const int titleWidth = title.horizontalAdvance(timeTitle_);
  painter.drawText(QRectF(-titleWidth / 2.0 - 2, 0, titleWidth + 4, title.height()),
                   Qt::AlignCenter, timeTitle_);
  painter.restore();

  // The bars, the marked one lighter with a dark edge.
  painter.setPen(Qt::NoPen);
  for (int row = 0; row < RowCount(); ++row) {
    for (int i = 0; i < BarCount(); ++i) {
      const QRectF bar = BarRectIn(l, row, i);
      if (bar.height() <= 0) continue;
      painter.fillRect(bar, i == marked_ ? RowColour(row).lighter(140) : RowColour(row));
      if (i == marked_) {
        painter.setPen(QPen(RowColour(row).darker(170), 1.5));
        painter.drawRect(bar.adjusted(0.75, 0.75, -0.75, 0));
        painter.setPen(Qt::NoPen);
      }
    }
  }

  // The days under the bars, each under its bar and kept on the face.
  const QStringList labels = LabelsAt(bars_, metrics, width);
  const double slot = BarCount() > 0 ? l.plot.width() / BarCount() : 0;
  painter.setPen(kTextColour);
  for (int i = 0; i < BarCount() && i < labels.size(); ++i) {
    if (labels[i].isEmpty()) continue;
    const double x = l.plot.left() + slot * (i + 0.5);
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawLine(QPointF(x, l.plot.bottom()), QPointF(x, l.plot.bottom() + kTickLength));
    painter.setPen(kTextColour);
    const double w = metrics.horizontalAdvance(labels[i]) + 2;
    const double left = std::clamp(x - w / 2, area.left() + 1, area.right() - w - 1);
    painter.drawText(QRectF(left, l.plot.bottom() + kTickLength + 2, w, metrics.height()),
                     Qt::AlignCenter, labels[i]);
  }
  painter.restore();
}

void BarChart::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  Paint(painter,
        QRectF(contentsRect()).adjusted(kFaceMargin, kFaceMargin, -kFaceMargin, -kFaceMargin),
        contentsRect().width());
  if (hasFocus()) {
    // Where the keys are: a dotted edge around the face.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

QImage BarChart::Picture(const QSize& size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The face fills the picture; the labels are chosen as for a chart of the picture's width.
  Paint(painter, QRectF(QPointF(0, 0), size), size.width());
  return image;
}

void BarChart::SetHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (hovered) hovered(index);
}

void BarChart::mouseMoveEvent(QMouseEvent* event) {
  // Taken here, so that the hint shows for the chart and not for the page below it.
  SetHovered(BarAt(event->position()));
  event->accept();
}

void BarChart::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? BarAt(event->position()) : -1;
  QFrame::mousePressEvent(event);
}

void BarChart::mouseReleaseEvent(QMouseEvent* event) {
  int row = 0;
  const int index = event->button() == Qt::LeftButton ? BarAt(event->position(), &row) : -1;
  const bool same = index >= 0 && index == pressed_;
  pressed_ = -1;
  if (same && clicked) clicked(row, index);
  QFrame::mouseReleaseEvent(event);
}

void BarChart::leaveEvent(QEvent* event) {
  SetHovered(-1);
  QFrame::leaveEvent(event);
}

// ---- the pie

PieSeries::PieSeries(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("Series3"));
}

void PieSeries::Changed() const {
  if (changed) changed();
}

void PieSeries::Clear() {
  slices_.clear();
  sum_ = 0;
  exploded_ = -1;
  Changed();
}

void PieSeries::Append(std::vector<Slice> slices) {
  for (Slice& slice : slices) {
    slice.value = std::max(slice.value, 0.0);
    sum_ += slice.value;
    slices_.push_back(std::move(slice));
  }
  Changed();
}

QString PieSeries::Label(int index) const {
  return index >= 0 && index < count() ? slices_[size_t(index)].label : QString();
}

double PieSeries::Value(int index) const {
  return index >= 0 && index < count() ? slices_[size_t(index)].value : 0;
}

QColor PieSeries::Colour(int index) const {
  return index >= 0 && index < count() ? slices_[size_t(index)].colour : QColor();
}

double PieSeries::Percentage(int index) const { return sum_ > 0 ? Value(index) / sum_ : 0; }

void PieSeries::SetExploded(int index) {
  const int next = index >= 0 && index < count() ? index : -1;
  if (next == exploded_) return;
  exploded_ = next;
  Changed();
}

void PieSeries::SetStartAngle(double degrees) {
  startAngle_ = degrees;
  Changed();
}

PieChart::PieChart(QWidget* parent) : QWidget(parent), series_(new PieSeries(this)) {
  InstallChartAccessible();
  series_->changed = [this] { update(); };
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

QRectF PieChart::PieRect() const {
  // The pie takes 85 % of the face, the rest is room for a lifted slice.
  const QRectF face = QRectF(rect()).adjusted(kFaceMargin, kFaceMargin, -kFaceMargin, -kFaceMargin);
  const double diameter = std::max(0.0, std::min(face.width(), face.height()) - 8) * 0.85;
  QRectF pie(0, 0, diameter, diameter);
  pie.moveCenter(face.center());
  return pie;
}

double PieChart::ExplodeDistance() const { return PieRect().width() / 2 * 0.06; }

namespace {

// The direction of `degrees` clockwise from the top, as a unit step on the screen.
QPointF Direction(double degrees) {
  const double radians = qDegreesToRadians(degrees);
  return {std::sin(radians), -std::cos(radians)};
}

}  // namespace

QPointF PieChart::SliceCentre(int index) const {
  if (index < 0 || index >= series_->count() || series_->Sum() <= 0) return {};
  double start = series_->StartAngle();
  for (int i = 0; i < index; ++i) start += series_->Percentage(i) * 360;
  const double middle = start + series_->Percentage(index) * 180;
  const QRectF pie = PieRect();
  const double distance = pie.width() / 4 + (series_->IsExploded(index) ? ExplodeDistance() : 0);
  return pie.center() + Direction(middle) * distance;
}

int PieChart::SliceAt(const QPointF& point) const {
  if (series_->count() == 0 || series_->Sum() <= 0) return -1;
  const QRectF pie = PieRect();
  const double radius = pie.width() / 2;
  double start = series_->StartAngle();
  for (int i = 0; i < series_->count(); ++i) {
    const double span = series_->Percentage(i) * 360;
    QPointF centre = pie.center();
    if (series_->IsExploded(i)) centre += Direction(start + span / 2) * ExplodeDistance();
    const QPointF d = point - centre;
    if (std::hypot(d.x(), d.y()) <= radius) {
      const double angle = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
      const double into = std::fmod(std::fmod(angle - start, 360.0) + 720, 360.0);
      if (into < span || span >= 360) return i;
    }
    start += span;
  }
  return -1;
}

void PieChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect()).adjusted(kFaceMargin, kFaceMargin, -kFaceMargin, -kFaceMargin);
  painter.fillRect(face, Qt::white);
  if (series_->Sum() > 0) {
    const QRectF pie = PieRect();
    painter.setPen(Qt::NoPen);
    double start = series_->StartAngle();
    for (int i = 0; i < series_->count(); ++i) {
      const double span = series_->Percentage(i) * 360;
      QRectF at = pie;
      if (series_->IsExploded(i)) at.translate(Direction(start + span / 2) * ExplodeDistance());
      painter.setBrush(series_->Colour(i));
      // QPainter counts from three o'clock against the clock, in sixteenths of a degree.
      if (span >= 360)
        painter.drawEllipse(at);
      else if (span > 0)
        painter.drawPie(at, int(std::lround((90 - start) * 16)), -int(std::lround(span * 16)));
      start += span;
    }
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = face.toRect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void PieChart::SetHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (hovered) hovered(index);
}

void PieChart::mouseMoveEvent(QMouseEvent* event) {
  SetHovered(SliceAt(event->position()));
  event->accept();
}

void PieChart::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? SliceAt(event->position()) : -1;
  QWidget::mousePressEvent(event);
}

void PieChart::mouseReleaseEvent(QMouseEvent* event) {
  const int index = event->button() == Qt::LeftButton ? SliceAt(event->position()) : -1;
  const bool same = index >= 0 && index == pressed_;
  pressed_ = -1;
  if (same && clicked) clicked(index);
  QWidget::mouseReleaseEvent(event);
}

void PieChart::leaveEvent(QEvent* event) {
  SetHovered(-1);
  QWidget::leaveEvent(event);
}

}  // namespace statistics
