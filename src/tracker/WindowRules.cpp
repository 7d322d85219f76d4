#include "tracker/WindowRules.h"

#include "core/FormStorage.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QSettings>

#include <algorithm>

namespace tracker {

namespace {
// The classic "height of a maximised window": the bottom of the available area.
int MaximisedBottom(const QRect& available) { return available.y() + available.height(); }
}  // namespace

QPoint InitialWindowPosition(const QSize& window, const QRect& screen, const QRect& available) {
  const QRect area = available.isValid() ? available : screen;
  const QPoint wanted(area.x() + area.width() - window.width(),
                      MaximisedBottom(area) - window.height() - 8);
  return FitInto(QRect(wanted, window), area).topLeft();
}

QPoint SnapDragPosition(const QPoint& proposed, const QSize& window, const QRect& screen,
                        const QRect& available) {
  const QRect area = available.isValid() ? available : screen;
  int left = proposed.x();
  int top = proposed.y();
  const int right = area.x() + area.width() - window.width();
  const int bottom = MaximisedBottom(area) - window.height();
  if (left < area.x() + 10) left = area.x();
  if (left > right - 10) left = right;
  if (top < area.y() + 10) top = area.y();
  if (top > bottom - 18) top = bottom - 8;
  return {left, top};
}

Strut Strut::Whole(int left, int right, int top, int bottom, const QSize& desktop) {
  Strut s;
  s.left = left;
  s.right = right;
  s.top = top;
  s.bottom = bottom;
  s.leftEndY = s.rightEndY = desktop.height() - 1;
  s.topEndX = s.bottomEndX = desktop.width() - 1;
  return s;
}

QRect WorkArea(const QRect& screen, const QSize& desktop, const std::vector<Strut>& struts,
               const std::optional<QRect>& stated) {
  int left = screen.left();
  int top = screen.top();
  int right = screen.right();
  int bottom = screen.bottom();
  // A reserved stretch counts for this screen only where it lies beside it: a panel along the
  // bottom of the left monitor leaves the right one whole.
  auto along = [](int start, int end, int from, int to) {
    return end >= start && start <= to && end >= from;
  };
  for (const Strut& s : struts) {
    if (s.left > 0 && along(s.leftStartY, s.leftEndY, screen.top(), screen.bottom()) &&
        s.left - 1 >= screen.left())
      left = std::max(left, std::min(s.left, screen.right() + 1));
    if (s.right > 0 && along(s.rightStartY, s.rightEndY, screen.top(), screen.bottom()) &&
        desktop.width() - s.right <= screen.right())
      right = std::min(right, std::max(desktop.width() - s.right - 1, screen.left() - 1));
    if (s.top > 0 && along(s.topStartX, s.topEndX, screen.left(), screen.right()) &&
        s.top - 1 >= screen.top())
      top = std::max(top, std::min(s.top, screen.bottom() + 1));
    if (s.bottom > 0 && along(s.bottomStartX, s.bottomEndX, screen.left(), screen.right()) &&
        desktop.height() - s.bottom <= screen.bottom())
      bottom = std::min(bottom, std::max(desktop.height() - s.bottom - 1, screen.top() - 1));
  }
  QRect area(QPoint(left, top), QPoint(right, bottom));
  // Panels that leave nothing, or a stated area of another screen, are no guide.
  if (stated && stated->intersects(screen)) {
    const QRect both = area & *stated;
    if (both.width() >= screen.width() / 2 && both.height() >= screen.height() / 2) area = both;
  }
  if (area.width() < screen.width() / 2 || area.height() < screen.height() / 2) return screen;
  return area;
}

QRect FitInto(const QRect& frame, const QRect& area) {
  QRect r = frame;
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

QRect ScreenFor(const QRect& frame, const QList<QRect>& screens) {
  QRect best;
  qint64 most = 0;
  for (const QRect& s : screens) {
    const QRect common = s & frame;
    const qint64 area = qint64(common.width()) * common.height();
    if (area > most) {
      most = area;
      best = s;
    }
  }
  if (most > 0) return best;
  qint64 nearest = -1;
  const QPoint centre = frame.center();
  for (const QRect& s : screens) {
    const int dx = std::max({s.left() - centre.x(), 0, centre.x() - s.right()});
    const int dy = std::max({s.top() - centre.y(), 0, centre.y() - s.bottom()});
    const qint64 distance = qint64(dx) * dx + qint64(dy) * dy;
    if (nearest < 0 || distance < nearest) {
      nearest = distance;
      best = s;
    }
  }
  return best;
}

QPoint MessagePosition(const QSize& frame, const QRect& area) {
  return InitialWindowPosition(frame, area, area);
}

QPoint ChoicePosition(const QRect& owner, const QSize& frame, const QRect& area) {
  const QPoint wanted(owner.x() + owner.width() - frame.width() - 10,
                      owner.y() + owner.height() - frame.height() - 10);
  return FitInto(QRect(wanted, frame), area).topLeft();
}

QString QuickDemoFileName() { return platform::ProgramFileName(QStringLiteral("hg2demo")); }

QString QuickDemoPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QuickDemoFileName());
}

bool CheckFirstRun(QSettings& settings, platform::Desktop& desktop, const QString& programFolder) {
  if (settings.value(QStringLiteral("Version")).toString() == QStringLiteral("2.0")) return false;
  // A missing demo is no reason to offer it again at every start.
  desktop.ShellOpen(QuickDemoPath(programFolder));
  settings.setValue(QStringLiteral("Version"), QStringLiteral("2.0"));
  core::FormStorage::BreakStaleLock(settings.fileName());
  settings.sync();
  return true;
}

}  // namespace tracker
