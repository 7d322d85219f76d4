#include "widgets/TitleBar.h"

#include <QApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QToolButton>
#include <QWindow>

namespace widgets {

namespace {

QFont TitleFont(const QWidget& w) {
  QFont f = w.font();
  f.setBold(true);
  return f;
}

int BarHeight(const QWidget& w) { return std::max(22, QFontMetrics(TitleFont(w)).height() + 8); }

QColor TextColour(const QWidget& window) {
  const bool active = window.isActiveWindow();
  return window.palette().color(active ? QPalette::Active : QPalette::Inactive,
                                active ? QPalette::HighlightedText : QPalette::WindowText);
}

}  // namespace

bool Resizable(const QWidget& window) {
  if (window.layout() && window.layout()->sizeConstraint() == QLayout::SetFixedSize) return false;
  const QSize lo = window.minimumSize();
  const QSize hi = window.maximumSize();
  return lo.width() < hi.width() || lo.height() < hi.height();
}

TitleBar::TitleBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("horalogTitleBar"));
  // The desktop's face for every title, whatever size the window's own controls use.
  setFont(QApplication::font());
  setAttribute(Qt::WA_OpaquePaintEvent);
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("horalogTitleClose"));
  close_->setAutoRaise(true);
  close_->setToolTip(QStringLiteral("Close"));
  close_->setAccessibleName(QStringLiteral("Close"));
  // Reached with Tab after the window's own controls; a click does not take the focus away
  // from the field the user was typing in.
  close_->setFocusPolicy(Qt::TabFocus);
  connect(close_, &QToolButton::clicked, window, &QWidget::close);
  Follow();
}

QString TitleBar::ShownTitle(const QWidget& window) {
  QString title = window.windowTitle();
  if (title.isEmpty()) title = QGuiApplication::applicationDisplayName();
  // "[*]" stands for the modified mark, "[*][*]" for a bracketed star shown as it is.
  title.replace(QStringLiteral("[*][*]"), QStringLiteral("\x01"));
  title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
  title.replace(QChar(1), QStringLiteral("[*]"));
  return title;
}

void TitleBar::Follow() {
  const QWidget* w = parentWidget();
  const Qt::WindowFlags flags = w->windowFlags();
  close_->setVisible(!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint));
  setAccessibleName(ShownTitle(*w));
  // A cross in the colour of the title, as readable as the title itself.
  const int side = close_->iconSize().width();
  const qreal ratio = devicePixelRatioF();
  QPixmap cross(QSize(side, side) * ratio);
  cross.setDevicePixelRatio(ratio);
  cross.fill(Qt::transparent);
  QPainter p(&cross);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(TextColour(*w), std::max(1.5, side / 7.0), Qt::SolidLine, Qt::RoundCap));
  const qreal m = side * 0.2;
  p.drawLine(QPointF(m, m), QPointF(side - m, side - m));
  p.drawLine(QPointF(side - m, m), QPointF(m, side - m));
  p.end();
  close_->setIcon(QIcon(cross));
  update();
}

QSize TitleBar::sizeHint() const { return {100, BarHeight(*this)}; }

QSize TitleBar::minimumSizeHint() const { return sizeHint(); }

void TitleBar::resizeEvent(QResizeEvent*) {
  const int side = height() - 4;
  // Clear of the band where the mouse takes the window's right edge.
  close_->setGeometry(width() - side - 5, 2, side, side);
  if (close_->iconSize() != QSize(side - 6, side - 6)) {
    close_->setIconSize(QSize(side - 6, side - 6));
    Follow();
  }
}

void TitleBar::paintEvent(QPaintEvent*) {
  const QWidget& w = *parentWidget();
  QPainter p(this);
  const bool active = w.isActiveWindow();
  const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
  // A caption in the highlight's colour while the window has the keyboard, light grey with
  // dark text otherwise: readable either way.
  const QColor left = palette().color(group, active ? QPalette::Highlight : QPalette::Mid);
  const QColor end = active ? left.lighter(135) : palette().color(group, QPalette::Window);
  QLinearGradient fill(0, 0, width(), 0);
  fill.setColorAt(0, left);
  fill.setColorAt(1, end);
  p.fillRect(rect(), fill);
  int x = 6;
  const QIcon icon = w.windowIcon();
  if (!icon.isNull()) {
    const int side = std::min(16, height() - 4);
    icon.paint(&p, QRect(x, (height() - side) / 2, side, side));
    x += side + 5;
  }
  const int right = close_->isVisible() ? close_->x() - 4 : width() - 6;
  p.setFont(TitleFont(*this));
  p.setPen(TextColour(w));
  const QRect text(x, 0, std::max(0, right - x), height());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(ShownTitle(w), Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  QWidget* w = window();
  w->activateWindow();
  if (QWindow* handle = w->windowHandle(); handle && handle->startSystemMove()) return;
  // A desktop that cannot move windows for us (or a test without one): by hand.
  dragging_ = true;
  pressedAt_ = event->globalPosition().toPoint();
  windowAt_ = w->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  window()->move(windowAt_ + event->globalPosition().toPoint() - pressedAt_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget* w = window();
  if (event->button() != Qt::LeftButton || !Resizable(*w) ||
      ((w->windowFlags() & Qt::CustomizeWindowHint) &&
       !(w->windowFlags() & Qt::WindowMaximizeButtonHint)))
    return QWidget::mouseDoubleClickEvent(event);
  if (w->isMaximized())
    w->showNormal();
  else
    w->showMaximized();
}

}  // namespace widgets
