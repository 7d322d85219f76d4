#include "widgets/FrameEdge.h"

#include "widgets/TitleBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace widgets {

namespace {

Qt::CursorShape ShapeFor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical)
    return edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge)
               ? Qt::SizeFDiagCursor
               : Qt::SizeBDiagCursor;
  return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

FrameEdge::FrameEdge(QWidget* window, Qt::Edge edge) : QWidget(window), edge_(edge) {
  setObjectName(QStringLiteral("horalogFrameEdge"));
  setMouseTracking(true);
  Follow();
}

QRect FrameEdge::Place(const QSize& size) const {
  switch (edge_) {
    case Qt::TopEdge:
      return {0, 0, size.width(), kGrip};
    case Qt::BottomEdge:
      return {0, size.height() - kGrip, size.width(), kGrip};
    case Qt::LeftEdge:
      return {0, 0, kGrip, size.height()};
    case Qt::RightEdge:
      return {size.width() - kGrip, 0, kGrip, size.height()};
  }
  return {};
}

Qt::Edges FrameEdge::EdgesAt(const QPoint& pos) const {
  Qt::Edges edges = edge_;
  const QWidget& w = *parentWidget();
  const QPoint at = mapTo(&w, pos);
  if (edge_ == Qt::TopEdge || edge_ == Qt::BottomEdge) {
    if (at.x() < kCorner) edges |= Qt::LeftEdge;
    if (at.x() >= w.width() - kCorner) edges |= Qt::RightEdge;
  } else {
    if (at.y() < kCorner) edges |= Qt::TopEdge;
    if (at.y() >= w.height() - kCorner) edges |= Qt::BottomEdge;
  }
  return edges;
}

void FrameEdge::Follow() {
  const bool resizable = Resizable(*parentWidget()) && !parentWidget()->isMaximized();
  setAttribute(Qt::WA_TransparentForMouseEvents, !resizable);
  if (!resizable) unsetCursor();
}

void FrameEdge::paintEvent(QPaintEvent*) {
  // Only the outermost pixel: the rest of the band is the window's own content.
  QPainter p(this);
  const QWidget& w = *parentWidget();
  const QPalette::ColorGroup group = w.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
  const QColor line = palette().color(group, QPalette::Shadow);
  switch (edge_) {
    case Qt::TopEdge:
      p.fillRect(0, 0, width(), kLine, line);
      break;
    case Qt::BottomEdge:
      p.fillRect(0, height() - kLine, width(), kLine, line);
      break;
    case Qt::LeftEdge:
      p.fillRect(0, 0, kLine, height(), line);
      break;
    case Qt::RightEdge:
      p.fillRect(width() - kLine, 0, kLine, height(), line);
      break;
  }
}

void FrameEdge::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const Qt::Edges edges = EdgesAt(event->position().toPoint());
  QWidget* w = window();
  if (QWindow* handle = w->windowHandle(); handle && handle->startSystemResize(edges)) return;
  resizing_ = edges;
  pressedAt_ = event->globalPosition().toPoint();
  geometryAt_ = w->geometry();
}

void FrameEdge::mouseMoveEvent(QMouseEvent* event) {
  if (!resizing_) {
    setCursor(ShapeFor(EdgesAt(event->position().toPoint())));
    return QWidget::mouseMoveEvent(event);
  }
  QWidget* w = window();
  const QPoint d = event->globalPosition().toPoint() - pressedAt_;
  const QSize lo = w->minimumSize();
  const QSize hi = w->maximumSize();
  QRect g = geometryAt_;
  // The opposite edge stays where it is; the size keeps within the window's limits.
  if (resizing_ & Qt::LeftEdge)
    g.setLeft(std::clamp(g.left() + d.x(), g.right() + 1 - hi.width(), g.right() + 1 - lo.width()));
  if (resizing_ & Qt::RightEdge) g.setWidth(std::clamp(g.width() + d.x(), lo.width(), hi.width()));
  if (resizing_ & Qt::TopEdge)
    g.setTop(
        std::clamp(g.top() + d.y(), g.bottom() + 1 - hi.height(), g.bottom() + 1 - lo.height()));
  if (resizing_ & Qt::BottomEdge)
    g.setHeight(std::clamp(g.height() + d.y(), lo.height(), hi.height()));
  w->setGeometry(g);
}

void FrameEdge::mouseReleaseEvent(QMouseEvent* event) {
  resizing_ = {};
  QWidget::mouseReleaseEvent(event);
}

}  // namespace widgets
