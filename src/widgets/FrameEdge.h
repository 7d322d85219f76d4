#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace widgets {

// One side of the frame of a window that nobody else frames: a line along the window's edge
// and, where the window's size may change, the place where the mouse takes hold of that edge
// (or, near the ends, of the corner) to resize it. A child of the window, over the outermost
// pixels of its content.
class FrameEdge : public QWidget {
  Q_OBJECT
 public:
  FrameEdge(QWidget* window, Qt::Edge edge);

  // How thick the edges are: the line, and the band that the mouse can take.
  static constexpr int kLine = 1;
  static constexpr int kGrip = 4;
  // How far from a window's corner the mouse takes the corner.
  static constexpr int kCorner = 16;

  Qt::Edge edge() const { return edge_; }
  // The window's edges that a press at `pos` would resize.
  Qt::Edges EdgesAt(const QPoint& pos) const;
  // Where the edge lies in a window of `size`.
  QRect Place(const QSize& size) const;
  // Takes the mouse where the window can be resized, lets it through elsewhere.
  void Follow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Edge edge_;
  // A resize by hand, where the desktop cannot resize windows for us.
  Qt::Edges resizing_;
  QPoint pressedAt_;
  QRect geometryAt_;
};

}  // namespace widgets
