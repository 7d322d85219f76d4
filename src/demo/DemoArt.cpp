#include "demo/DemoArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace demo {

namespace {

const QColor kTeal(0x2a, 0xa0, 0x9a);
const QColor kDarkTeal(0x0b, 0x4f, 0x4f);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);

QPixmap Canvas(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}

// The tracker's clock face at any size; `minuteAngle` in degrees clockwise from 12.
void DrawClock(QPainter& p, const QRectF& r, double minuteAngle) {
  p.setRenderHint(QPainter::Antialiasing);
  const double s = r.width() / 32.0;
  const QPointF c = r.center();
  p.setPen(QPen(kDarkTeal, 2.5 * s));
  p.setBrush(kTeal);
  p.drawEllipse(c, 13.5 * s, 13.5 * s);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(c, 10 * s, 10 * s);
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), qMax(1.0, 2.5 * s), Qt::SolidLine, Qt::RoundCap));
  const double a = qDegreesToRadians(minuteAngle - 90);
  p.drawLine(c, c + QPointF(8 * s * std::cos(a), 8 * s * std::sin(a)));
  p.drawLine(c, c + QPointF(-4 * s, -3 * s));
}

QPixmap Clock(int size, double minuteAngle) {
  QPixmap pm = Canvas(size, size);
  QPainter p(&pm);
  DrawClock(p, QRectF(0, 0, size, size), minuteAngle);
  return pm;
}

}  // namespace

QPixmap Banner(const QSize& size) {
  QPixmap pm(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, kNavy);
  g.setColorAt(1, kDarkTeal);
  p.fillRect(pm.rect(), g);
  // A column of faint clocks behind the name.
  for (int y = size.height() - 40; y > 40; y -= 44) {
    p.setOpacity(0.18);
    DrawClock(p, QRectF((size.width() - 30) / 2.0, y, 30, 30), 60.0 * (y % 6));
  }
  p.setOpacity(1);
  DrawClock(p, QRectF((size.width() - 32) / 2.0, 6, 32, 32), 60);
  p.translate(size.width() / 2.0 + 9, size.height() - 28);
  p.rotate(-90);
  QFont f;
  f.setPixelSize(24);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0xff, 0xe0, 0x80));
  p.drawText(QPointF(0, 0), QStringLiteral("Horalog 2.0"));
  return pm;
}

QPixmap TrayClock(int size) { return Clock(size, 60); }

std::vector<QPixmap> TrayClockFrames(int size) {
  std::vector<QPixmap> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(Clock(size, i * 45.0));
  return frames;
}

std::vector<QPixmap> RingingClockFrames() {
  std::vector<QPixmap> frames;
  for (int i = 0; i < 3; ++i) {
    QPixmap pm = Canvas(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The bells lean left, stand, lean right.
    p.translate(16, 18);
    p.rotate((i - 1) * 12.0);
    p.translate(-16, -18);
    p.setPen(Qt::NoPen);
    p.setBrush(kMaroon);
    p.drawEllipse(QPointF(8, 6), 5, 5);
    p.drawEllipse(QPointF(24, 6), 5, 5);
    DrawClock(p, QRectF(4, 6, 24, 24), 90);
    frames.push_back(pm);
  }
  return frames;
}

std::vector<QPixmap> GlobeFrames() {
  std::vector<QPixmap> frames;
  for (int i = 0; i < 16; ++i) {
    QPixmap pm = Canvas(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(16, 16);
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(QColor(0x6f, 0xb6, 0xe8));
    p.drawEllipse(c, 14, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 1));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
    p.drawEllipse(c, 14, 6);
    // Meridians: ellipses whose width follows the turn.
    for (int m = 0; m < 3; ++m) {
      const double phase = (i / 16.0 + m / 3.0) * M_PI;
      const double w = 14 * std::cos(phase);
      p.drawEllipse(c, std::abs(w), 14.0);
    }
    frames.push_back(pm);
  }
  return frames;
}

QPixmap TaskListIcon() {
  QPixmap pm = Canvas(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(4.5, 2.5, 23, 27), 2, 2);
  const QColor groups[] = {QColor(0x1e, 0x8c, 0x3a), QColor(0x2a, 0x5d, 0xb0),
                           QColor(0xe0, 0x9a, 0x1a), QColor(0xc0, 0x28, 0x28)};
  for (int i = 0; i < 4; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(groups[i]);
    p.drawRect(QRectF(8, 7 + i * 5.5, 4, 4));
    p.setBrush(QColor(0x60, 0x60, 0x60));
    p.drawRect(QRectF(14, 8 + i * 5.5, 10, 2));
  }
  return pm;
}

QPixmap WarningIcon() {
  QPixmap pm = Canvas(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tri;
  tri.moveTo(16, 3);
  tri.lineTo(30, 28);
  tri.lineTo(2, 28);
  tri.closeSubpath();
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0xff, 0xd0, 0x30));
  p.drawPath(tri);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x20, 0x20));
  p.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
  p.drawEllipse(QPointF(16, 24.5), 1.8, 1.8);
  return pm;
}

QPixmap OptionsIcon() {
  QPixmap pm = Canvas(32, 32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color(0x40, 0x40, 0x40);
  p.setPen(QPen(color, 4, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(QPointF(16 + 8 * std::cos(a), 16 + 8 * std::sin(a)),
               QPointF(16 + 13 * std::cos(a), 16 + 13 * std::sin(a)));
  }
  p.setPen(QPen(color, 3));
  p.setBrush(kTeal);
  p.drawEllipse(QPointF(16, 16), 7, 7);
  return pm;
}

QPixmap RestrictedIcon() {
  QPixmap pm = Canvas(16, 16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xc0, 0x28, 0x28), 2.2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 8), 6, 6);
  p.drawLine(QPointF(3.8, 12.2), QPointF(12.2, 3.8));
  return pm;
}

QPixmap Marker() {
  QPixmap pm = Canvas(12, 12);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kMaroon);
  QPolygonF arrow;
  arrow << QPointF(2, 2) << QPointF(10, 6) << QPointF(2, 10);
  p.drawPolygon(arrow);
  return pm;
}

QPixmap LexorLogo() {
  QPixmap pm = Canvas(88, 26);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kDarkTeal);
  p.drawRoundedRect(QRectF(0, 0, 88, 26), 4, 4);
  p.setBrush(QColor(0xff, 0xe0, 0x80));
  p.drawEllipse(QPointF(13, 13), 8, 8);
  p.setPen(QPen(kDarkTeal, 1.6));
  p.drawLine(QPointF(5, 13), QPointF(21, 13));
  p.drawEllipse(QPointF(13, 13), 3.5, 8);
  QFont f;
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(24, 0, 62, 26), Qt::AlignCenter, QStringLiteral("Lexor"));
  return pm;
}

namespace {
QPixmap Arrow(bool left) {
  QPixmap pm = Canvas(16, 16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1e, 0x8c, 0x3a));
  QPolygonF arrow;
  if (left)
    arrow << QPointF(2, 8) << QPointF(9, 2) << QPointF(9, 5.5) << QPointF(14, 5.5)
          << QPointF(14, 10.5) << QPointF(9, 10.5) << QPointF(9, 14);
  else
    arrow << QPointF(14, 8) << QPointF(7, 2) << QPointF(7, 5.5) << QPointF(2, 5.5)
          << QPointF(2, 10.5) << QPointF(7, 10.5) << QPointF(7, 14);
  p.drawPolygon(arrow);
  return pm;
}
}  // namespace

QPixmap ArrowLeft() { return Arrow(true); }
QPixmap ArrowRight() { return Arrow(false); }

}  // namespace demo
