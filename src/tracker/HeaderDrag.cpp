#include "tracker/HeaderDrag.h"

#include "tracker/WindowPlacer.h"
#include "tracker/WindowRules.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tracker {

HeaderDrag::HeaderDrag(QWidget* window, WindowPlacer& placer,
                       std::initializer_list<QWidget*> handles)
    : QObject(window), window_(window), placer_(placer) {
  for (QWidget* handle : handles) handle->installEventFilter(this);
}

bool HeaderDrag::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseMove)
    return QObject::eventFilter(watched, event);
  auto* me = static_cast<QMouseEvent*>(event);
  switch (type) {
    case QEvent::MouseButtonPress:
      if (me->button() == Qt::LeftButton && !placer_.PlacesWindows()) {
        // The compositor moves the window; the program never learns where it is.
        if (QWindow* handle = window_->windowHandle()) handle->startSystemMove();
        return true;
      }
      if (me->button() == Qt::LeftButton) {
        DragX = int(me->position().x());
        DragY = int(me->position().y());
        // The way is measured on the screen, from where the window manager has the window:
        // a window that believed itself elsewhere would jump, or not move at all.
        placer_.Forget(window_);
        const QRect frame = placer_.FrameRect(window_);
        dragWindowStart_ = frame;
        dragMouseStart_ = me->globalPosition().toPoint();
        dragArea_ = placer_.WorkAreaFor(frame);
      }
      return true;
    case QEvent::MouseButtonRelease:
      Cancel();
      return true;
    case QEvent::MouseMove:
      if (DragX != -1) {
        const QPoint proposed =
            dragWindowStart_.topLeft() + me->globalPosition().toPoint() - dragMouseStart_;
        const QScreen* s = window_->screen();
        window_->move(
            s ? SnapDragPosition(proposed, dragWindowStart_.size(), s->geometry(), dragArea_)
              : proposed);
      }
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tracker
