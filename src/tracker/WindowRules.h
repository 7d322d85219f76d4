#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QSettings;
namespace platform {
class Desktop;
}

namespace tracker {

// Window positions here are those of a window's outer rectangle, its frame included: the
// window manager's title bar and borders count as part of the window, so that nothing of it
// lies under a panel or beyond the screen's edge.

// Where the main window first sits: flush right, its bottom 8 pixels above the bottom of the
// screen's available area (above the task bar).
QPoint InitialWindowPosition(const QSize& window, const QRect& screen, const QRect& available);

// A header drag moves the window by the mouse's way; within 10 pixels of the available area's
// left or top edge it snaps onto that edge, past the right edge minus 10 flush right, and below
// the available bottom minus 18 back to 8 pixels above it.
QPoint SnapDragPosition(const QPoint& proposed, const QSize& window, const QRect& screen,
                        const QRect& available);

// What a panel or a dock keeps for itself, as it states it (_NET_WM_STRUT_PARTIAL): widths from
// the four edges of the whole desktop, each along a stretch of that edge (first and last pixel).
// A plain strut without stretches reserves the whole edge.
struct Strut {
  int left = 0, right = 0, top = 0, bottom = 0;
  int leftStartY = 0, leftEndY = -1, rightStartY = 0, rightEndY = -1;
  int topStartX = 0, topEndX = -1, bottomStartX = 0, bottomEndX = -1;
  // A strut of four widths only: each edge reserved over its whole length.
  static Strut Whole(int left, int right, int top, int bottom, const QSize& desktop);
};

// The part of `screen` that windows may use: the screen less what panels and docks keep for
// themselves (measured from the edges of the whole desktop `desktop`), and within the work area
// the window manager states, where it states one that touches the screen.
QRect WorkArea(const QRect& screen, const QSize& desktop, const std::vector<Strut>& struts,
               const std::optional<QRect>& stated);

// Moves a window's outer rectangle into `area`; one larger than the area keeps its top left
// corner in it, so that the title bar and the window's first controls can be reached.
QRect FitInto(const QRect& frame, const QRect& area);

// The screen a window belongs on: the one that holds most of it; when it is on none (a stored
// position of another monitor set-up or scale), the one nearest to it. Empty without screens.
QRect ScreenFor(const QRect& frame, const QList<QRect>& screens);

// Where the reminder popup shows: flush right, its frame's bottom 8 pixels above the bottom of
// the work area.
QPoint MessagePosition(const QSize& frame, const QRect& area);

// Where the choice dialog shows: over the lower right corner of its owner, 10 pixels in from
// the owner's right and bottom edges, inside the work area.
QPoint ChoicePosition(const QRect& owner, const QSize& frame, const QRect& area);

// The quick demo is offered once per version: unless "Version" is "2.0", it is started from
// the program's folder and "Version" is written. Returns whether the demo was started.
bool CheckFirstRun(QSettings& settings, platform::Desktop& desktop, const QString& programFolder);

// The quick demo program beside the tracker.
QString QuickDemoPath(const QString& programFolder);
QString QuickDemoFileName();

}  // namespace tracker
