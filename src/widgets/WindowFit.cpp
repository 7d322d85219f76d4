#include "widgets/WindowFit.h"

#include <QMargins>
#include <QWidget>
#include <algorithm>

namespace widgets {

void FitToScreen(QWidget& window, const QSize& wanted, const QRect& area, Placement placement) {
  const QRect inner = window.geometry(), outer = window.frameGeometry();
  QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame.isNull()) frame = QMargins(4, 30, 4, 4);
  const QSize room(area.width() - frame.left() - frame.right(),
                   area.height() - frame.top() - frame.bottom());
  window.resize(wanted.boundedTo(room).expandedTo(window.minimumSize()));
  const bool keep = placement == Placement::Kept;
  QRect framed(keep ? window.pos() : QPoint(), window.size().grownBy(frame));
  if (!keep) framed.moveCenter(area.center());
  // Whole in the area, the title bar first when it cannot be.
  framed.moveLeft(std::min(framed.left(), area.right() + 1 - framed.width()));
  framed.moveTop(std::min(framed.top(), area.bottom() + 1 - framed.height()));
  framed.moveTopLeft(
      QPoint(std::max(area.left(), framed.left()), std::max(area.top(), framed.top())));
  // A window kept in its place is not moved onto itself.
  if (!keep || framed.topLeft() != window.pos()) window.move(framed.topLeft());
}

}  // namespace widgets
