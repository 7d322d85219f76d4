#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace widgets {

// Where a window goes when it is fitted into a work area.
enum class Placement {
  Centred,  // in the middle of the area: a window shown for the first time
  Kept,     // where it is, moved only as far as it takes to be whole in the area
};

// Gives a top-level window `wanted` or, on a smaller work area, as much of it as fits with its
// frame (never below its minimum size), and places it in `area`. Where the window cannot be
// whole in the area, its title bar is. Before the window manager has framed the window, a title
// bar and borders of the usual size are kept free.
void FitToScreen(QWidget& window, const QSize& wanted, const QRect& area,
                 Placement placement = Placement::Centred);

}  // namespace widgets
