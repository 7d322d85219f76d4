#include "tracker/WindowPlacer.h"

#include "tracker/WindowRules.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace tracker {

namespace {
// How long after a window is shown the manager's placement is checked; what moves it later is
// the user's doing.
constexpr int kWatchMs = 2000;
// A manager that insists on its own place is not fought.
constexpr int kMostCorrections = 3;
}  // namespace

WindowPlacer::WindowPlacer(platform::Desktop& desktop, QObject* parent)
    : QObject(parent),
      desktop_(desktop),
      placesWindows_(QGuiApplication::platformName() != QLatin1String("wayland")) {}

QRect WindowPlacer::WorkArea(const QScreen* screen) const {
  if (!screen) return {};
  const QRect logical = screen->geometry();
  const platform::Desktop::ReservedEdges reserved = desktop_.Reserved();
  if (reserved.desktop.isEmpty()) return screen->availableGeometry();
  // The window system counts device pixels; a scaled screen keeps its origin and shrinks.
  const qreal ratio = screen->devicePixelRatio();
  const QRect native(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
  std::vector<Strut> struts;
  struts.reserve(reserved.struts.size());
  for (const auto& v : reserved.struts) {
    Strut s;
    s.left = v[0];
    s.right = v[1];
    s.top = v[2];
    s.bottom = v[3];
    s.leftStartY = v[4];
    s.leftEndY = v[5];
    s.rightStartY = v[6];
    s.rightEndY = v[7];
    s.topStartX = v[8];
    s.topEndX = v[9];
    s.bottomStartX = v[10];
    s.bottomEndX = v[11];
    struts.push_back(s);
  }
  const QRect area = tracker::WorkArea(native, reserved.desktop, struts, reserved.workArea);
  const QPointF offset = QPointF(area.topLeft() - native.topLeft()) / ratio;
  return QRect(logical.topLeft() + offset.toPoint(), (QSizeF(area.size()) / ratio).toSize()) &
         logical;
}

QRect WindowPlacer::WorkAreaFor(const QRect& frame) const {
  QList<QRect> rects;
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (const QScreen* s : screens) rects << s->geometry();
  const QRect screen = ScreenFor(frame, rects);
  for (const QScreen* s : screens)
    if (s->geometry() == screen) return WorkArea(s);
  return {};
}

bool WindowPlacer::Decorated(const QWidget* window) {
  return !(window->windowFlags() & Qt::FramelessWindowHint);
}

namespace {
// A rectangle of device pixels of the whole desktop in the toolkit's coordinates: each screen
// keeps its origin and shrinks by its scale.
QRect FromNative(const QRect& native) {
  const QScreen* on = QGuiApplication::primaryScreen();
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect logical = s->geometry();
    if (QRect(logical.topLeft(), (QSizeF(logical.size()) * s->devicePixelRatio()).toSize())
            .contains(native.topLeft()))
      on = s;
  }
  if (!on) return native;
  const qreal ratio = on->devicePixelRatio();
  const QPoint origin = on->geometry().topLeft();
  const QPointF offset = QPointF(native.topLeft() - origin) / ratio;
  return QRect(origin + offset.toPoint(), (QSizeF(native.size()) / ratio).toSize());
}

// A point in the toolkit's coordinates in device pixels of the whole desktop.
QPoint ToNative(const QPoint& logical) {
  const QScreen* on = QGuiApplication::screenAt(logical);
  if (!on) on = QGuiApplication::primaryScreen();
  if (!on) return logical;
  const QPoint origin = on->geometry().topLeft();
  return origin + (QPointF(logical - origin) * on->devicePixelRatio()).toPoint();
}
}  // namespace

std::optional<QRect> WindowPlacer::KnownFrame(const QWidget* window, bool* fromManager) const {
  if (fromManager) *fromManager = false;
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  if (outer != inner) {
    (Decorated(window) ? seenDecorated_ : seenFrameless_) =
        QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
  }
  // On the screen, the window is where the manager has it, whatever the toolkit last heard.
  if (window->isVisible() && window->internalWinId()) {
    if (const auto native = desktop_.WindowFrame(window->internalWinId())) {
      if (fromManager) *fromManager = true;
      return FromNative(*native);
    }
  }
  if (outer != inner) return outer;
  return std::nullopt;
}

QRect WindowPlacer::FrameRect(const QWidget* window) const {
  if (const auto known = KnownFrame(window)) return *known;
  // Not on the screen yet: the toolkit knows no frame; the last one of its kind is the best
  // guess.
  const QMargins& seen = Decorated(window) ? seenDecorated_ : seenFrameless_;
  return QRect(window->pos(), window->size().grownBy(seen));
}

void WindowPlacer::Place(QWidget* window, const QPoint& topLeft, Qt::Corner anchor) {
  if (!placesWindows_) return;
  const QRect frame(topLeft, FrameRect(window).size());
  const QRect area = WorkAreaFor(frame);
  const QPoint wanted = area.isValid() ? FitInto(frame, area).topLeft() : topLeft;
  const bool showing = !window->isVisible();
  const QPoint requested = showing ? wanted - shift_.value(window) : wanted;
  if (FrameRect(window).topLeft() != requested) window->move(requested);
  if (!watched_.contains(window)) {
    connect(window, &QObject::destroyed, this, [this, window] {
      watched_.remove(window);
      shift_.remove(window);
    });
  }
  Watch& watch = watched_[window];
  watch.requested = requested;
  watch.learn = showing;
  watch.wanted = wanted;
  watch.size = frame.size();
  watch.anchor = anchor;
  watch.area = area;
  watch.since.start();
  watch.corrections = 0;
  watch.askedManager = false;
  window->removeEventFilter(this);
  window->installEventFilter(this);
  if (window->isVisible()) Check(window);
}

void WindowPlacer::Fit(QWidget* window) { Place(window, FrameRect(window).topLeft()); }

void WindowPlacer::Forget(QWidget* window) { watched_.remove(window); }

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize) {
    auto* window = static_cast<QWidget*>(watched);
    if (type == QEvent::Show) {
      // The frame is known once the window is on the screen, with some managers a moment
      // later.
      for (const int ms : {0, 250})
        QTimer::singleShot(ms, window, [this, window] { Check(window); });
    }
    Check(window);
  }
  return QObject::eventFilter(watched, event);
}

void WindowPlacer::Check(QWidget* window) {
  const auto it = watched_.find(window);
  if (it == watched_.end() || !window->isVisible()) return;
  Watch& watch = it.value();
  if (watch.since.elapsed() > kWatchMs || watch.corrections >= kMostCorrections) return;
  // Until the manager has framed the window there is nothing to check.
  bool fromManager = false;
  const auto known = KnownFrame(window, &fromManager);
  if (!known) return;
  if (watch.learn && fromManager) {
    watch.learn = false;
    shift_[window] = known->topLeft() - watch.requested;
  }
  QRect frame(watch.wanted, known->size());
  if (frame.size() != watch.size) {
    // The frame is known now: a window meant to end at its lower right corner still does.
    if (watch.anchor == Qt::BottomRightCorner)
      frame.moveBottomRight(QRect(watch.wanted, watch.size).bottomRight());
    watch.size = frame.size();
  }
  const QPoint wanted =
      watch.area.isValid() ? FitInto(frame, watch.area).topLeft() : frame.topLeft();
  watch.wanted = wanted;
  if (known->topLeft() == wanted) return;
  ++watch.corrections;
  // A manager asked before put the window that far from where it was asked to (its frame
  // around a window that has none of ours): asked for that much less, it lands in place.
  const QPoint ask = watch.askedManager ? wanted - (known->topLeft() - watch.requested) : wanted;
  watch.requested = ask;
  // Not from within the manager's own move; and only while this is still the place wanted.
  QTimer::singleShot(0, window, [this, window, wanted, ask] {
    const auto it = watched_.find(window);
    if (it == watched_.end() || it->wanted != wanted) return;
    // A manager that places floating windows itself takes the move only when asked.
    if (window->internalWinId() && desktop_.MoveWindow(window->internalWinId(), ToNative(ask)))
      it->askedManager = true;
    else
      window->move(ask);
  });
}

}  // namespace tracker
