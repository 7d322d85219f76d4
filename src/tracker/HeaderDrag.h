#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <initializer_list>

class QWidget;

namespace tracker {

class WindowPlacer;

// Moves a window without a frame by its header: a press of the left button on one of the
// header's widgets and a move of the mouse carry the window along, snapped onto the screen's
// edges and kept in the work area. Where the compositor places the windows, it moves the window
// itself and the program never learns where to.
class HeaderDrag : public QObject {
  Q_OBJECT
 public:
  // Watches `handles` (the header and what lies on it without taking the mouse) for `window`.
  HeaderDrag(QWidget* window, WindowPlacer& placer, std::initializer_list<QWidget*> handles);

  // Where the mouse took hold of the header, in the coordinates of the widget it pressed; -1
  // while no drag goes on.
  int DragX = -1;
  int DragY = -1;
  // No drag goes on any more.
  void Cancel() { DragX = DragY = -1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  WindowPlacer& placer_;
  // Where the drag began: the window's and the mouse's places on the screen, and the work area
  // it stays in.
  QRect dragWindowStart_;
  QPoint dragMouseStart_;
  QRect dragArea_;
};

}  // namespace tracker
