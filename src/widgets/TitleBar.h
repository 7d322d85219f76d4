#pragma once

#include <QPoint>
#include <QWidget>

class QToolButton;

namespace widgets {

// The title bar of a window that nobody else frames: the window's picture and title (as the
// window says them, also after a change of language), a close button, and the place where the
// mouse moves the window. A child of the window it belongs to, along its top edge.
class TitleBar : public QWidget {
  Q_OBJECT
 public:
  explicit TitleBar(QWidget* window);

  // The title as the desktop would show it: the modified mark filled in, the application's
  // name for a window without a title.
  static QString ShownTitle(const QWidget& window);

  // The close button is there when the window asks for one.
  void Follow();
  QToolButton* closeButton() const { return close_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QToolButton* close_;
  // Where a move by hand began, where the desktop cannot move the window itself.
  bool dragging_ = false;
  QPoint pressedAt_;
  QPoint windowAt_;
};

// True for a window whose size the user may change.
bool Resizable(const QWidget& window);

}  // namespace widgets
