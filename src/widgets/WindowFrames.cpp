#include "widgets/WindowFrames.h"

#include "widgets/CompositorDecorations.h"
#include "widgets/FrameEdge.h"
#include "widgets/TitleBar.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace widgets {

namespace {

const char kDisable[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
// On a control of a window that places its controls itself: the y at which we put it.
const char kFramedY[] = "horalogFramedY";

// The toolkit's frames were turned off here, not by the user.
bool turnedOffHere = false;

bool OursOrWindow(const QWidget* w) {
  return w->isWindow() || qobject_cast<const TitleBar*>(w) || qobject_cast<const FrameEdge*>(w);
}

// A window of a fixed size that its layout does not set.
bool FixedByCode(const QWidget& window) {
  return window.layout() && window.minimumSize() == window.maximumSize() &&
         window.layout()->sizeConstraint() != QLayout::SetFixedSize;
}

QSize Extent(const QMargins& m) { return {m.left() + m.right(), m.top() + m.bottom()}; }

constexpr std::array<Qt::Edge, 4> kEdges = {Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge,
                                            Qt::BottomEdge};

}  // namespace

bool MayRunOnWayland(int argc, char* argv[], const std::function<QByteArray(const char*)>& env) {
  QByteArray platform = env("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == '-' && a[1] == '-') ++a;  // Qt takes "--platform" as "-platform"
    if (!std::strcmp(a, "-platform") && i + 1 < argc) platform = argv[i + 1];
    if (!std::strncmp(a, "-platform=", 10)) platform = a + 10;
  }
  // A list ("xcb;wayland") is tried in its order: Wayland may be where Qt ends up.
  if (!platform.isEmpty()) return platform.contains("wayland");
  return !env("WAYLAND_DISPLAY").isEmpty() || env("XDG_SESSION_TYPE") == "wayland";
}

void PrepareWindowFrames(int argc, char* argv[]) {
  if (qEnvironmentVariableIsSet(kDisable)) return;
  if (!MayRunOnWayland(argc, argv, [](const char* name) { return qgetenv(name); })) return;
  qputenv(kDisable, "1");
  turnedOffHere = true;
}

bool NeedsOwnFrames(const QString& platformName, const QByteArray& disableDecorations,
                    const std::function<std::optional<bool>()>& compositorDecorates) {
  if (!platformName.startsWith(QLatin1String("wayland"))) return false;
  // Qt reads the variable as a number: "0" or text leaves its own frames on.
  if (disableDecorations.trimmed().toInt() == 0) return false;
  return !compositorDecorates().value_or(false);
}

bool InstallWindowFrames() {
  const QByteArray disable = qgetenv(kDisable);
  const bool onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (turnedOffHere) {
    // Qt reads the variable once, when a window's flags first change. It is read now, and then
    // taken away again: a program that this one starts (a browser for the help, the demo)
    // decides about its own frames.
    if (onWayland) {
      QWindow probe;
      probe.create();
      probe.setFlags(probe.flags() | Qt::WindowDoesNotAcceptFocus);
    }
    qunsetenv(kDisable);
    turnedOffHere = false;
  }
  if (!NeedsOwnFrames(QGuiApplication::platformName(), disable, CompositorDecorates)) return false;
  qApp->installEventFilter(new WindowFrames(qApp));
  return true;
}

WindowFrames::WindowFrames(QObject* parent) : QObject(parent) {
  // Windows shown before the filter came still get their frames.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) Sync(w);
}

WindowFrames::~WindowFrames() {
  const auto windows = frames_.keys();
  for (const QWidget* w : windows) Remove(const_cast<QWidget*>(w));
}

bool WindowFrames::Wants(const QWidget& window) {
  if (!window.isWindow() || window.testAttribute(Qt::WA_DontShowOnScreen)) return false;
  switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::Sheet:
    case Qt::Drawer:
      break;
    default:  // popups, tool tips, splash screens: never framed
      return false;
  }
  const Qt::WindowFlags flags = window.windowFlags();
  if (flags &
      (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint))
    return false;
  // A window that asks for no title bar.
  return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint);
}

TitleBar* WindowFrames::TitleBarOf(const QWidget* window) const {
  const auto it = frames_.constFind(window);
  return it == frames_.constEnd() ? nullptr : it->bar.data();
}

int WindowFrames::Top(const Frame& frame) const { return frame.top; }

void WindowFrames::Sync(QWidget* window) {
  const bool wanted = Wants(*window);
  auto it = frames_.find(window);
  // A frame that the window's code took apart (it deleted every child) is made anew.
  if (it != frames_.end() &&
      (!it->bar || std::count(it->edges.begin(), it->edges.end(), nullptr))) {
    Remove(window);
    it = frames_.end();
  }
  if (wanted && it == frames_.end()) {
    Add(window);
  } else if (!wanted && it != frames_.end()) {
    Remove(window);
  } else if (it != frames_.end()) {
    it->bar->Follow();
    if (it->placesItself) {
      for (QObject* child : window->children())
        if (child->isWidgetType()) MoveDown(window, *it, static_cast<QWidget*>(child));
      GrowHeight(window, *it);
    }
    Place(window, *it);
  }
}

void WindowFrames::Add(QWidget* window) {
  Frame frame;
  frame.bar = new TitleBar(window);
  frame.top = FrameEdge::kLine + frame.bar->sizeHint().height();
  for (std::size_t i = 0; i < kEdges.size(); ++i) frame.edges[i] = new FrameEdge(window, kEdges[i]);
  frame.placesItself = !window->layout();
  if (!frame.placesItself) {
    frame.reserved = QMargins(FrameEdge::kLine, Top(frame), FrameEdge::kLine, FrameEdge::kLine);
    window->setContentsMargins(window->contentsMargins() + frame.reserved);
    // A size that the window's code fixed was meant for its content: the frame comes on top.
    if (FixedByCode(*window)) window->setFixedSize(window->minimumSize() + Extent(frame.reserved));
  }
  Frame& added = *frames_.insert(window, frame);
  if (added.placesItself) {
    for (QObject* child : window->children())
      if (child->isWidgetType()) MoveDown(window, added, static_cast<QWidget*>(child));
    GrowHeight(window, added);
  }
  Place(window, added);
  added.bar->show();
  for (FrameEdge* edge : added.edges) edge->show();
  connect(window, &QObject::destroyed, this, [this, window] { frames_.remove(window); });
}

void WindowFrames::Remove(QWidget* window) {
  const auto it = frames_.find(window);
  if (it == frames_.end()) return;
  const Frame frame = *it;
  frames_.erase(it);
  disconnect(window, &QObject::destroyed, this, nullptr);
  const int top = Top(frame);
  adjusting_ = true;
  if (frame.placesItself) {
    for (QObject* child : window->children()) {
      auto* control = qobject_cast<QWidget*>(child);
      if (!control || OursOrWindow(control) || !control->property(kFramedY).isValid()) continue;
      control->move(control->x(), control->y() - top);
      control->setProperty(kFramedY, QVariant());
    }
    if (frame.framedHeight == window->height()) {
      const int h = window->height() - top - FrameEdge::kLine;
      if (window->minimumHeight() == window->maximumHeight())
        window->setFixedHeight(h);
      else
        window->resize(window->width(), h);
    }
  } else {
    window->setContentsMargins(window->contentsMargins() - frame.reserved);
    if (FixedByCode(*window)) window->setFixedSize(window->minimumSize() - Extent(frame.reserved));
  }
  adjusting_ = false;
  delete frame.bar;
  for (FrameEdge* edge : frame.edges) delete edge;
}

void WindowFrames::Place(QWidget* window, Frame& frame) {
  const QSize size = window->size();
  frame.bar->setGeometry(FrameEdge::kLine, FrameEdge::kLine, size.width() - 2 * FrameEdge::kLine,
                         frame.top - FrameEdge::kLine);
  for (FrameEdge* edge : frame.edges) {
    edge->setGeometry(edge->Place(size));
    edge->Follow();
  }
  // Above everything the window holds, controls added since included.
  frame.bar->raise();
  for (FrameEdge* edge : frame.edges) edge->raise();
}

void WindowFrames::MoveDown(QWidget*, Frame& frame, QWidget* control) {
  if (OursOrWindow(control)) return;
  const QVariant framedY = control->property(kFramedY);
  if (framedY.isValid() && framedY.toInt() == control->y()) return;
  // Placed anew by the window's code, in the window's own coordinates.
  const int y = control->y() + Top(frame);
  control->setProperty(kFramedY, y);
  adjusting_ = true;
  control->move(control->x(), y);
  adjusting_ = false;
}

void WindowFrames::GrowHeight(QWidget* window, Frame& frame) {
  if (window->height() == frame.framedHeight) return;
  // A height that the window's code set: the frame comes on top of it.
  frame.framedHeight = window->height() + Top(frame) + FrameEdge::kLine;
  adjusting_ = true;
  if (window->minimumHeight() == window->maximumHeight())
    window->setFixedHeight(frame.framedHeight);
  else
    window->resize(window->width(), frame.framedHeight);
  adjusting_ = false;
}

bool WindowFrames::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::ChildAdded:
    case QEvent::WindowTitleChange:
    case QEvent::ModifiedChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
      break;
    default:
      return false;
  }
  if (!watched->isWidgetType() || adjusting_) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!widget->isWindow()) {
    // A control moved by the code of a window that places its controls itself.
    if (event->type() != QEvent::Move) return false;
    const auto it = frames_.find(widget->parentWidget());
    if (it != frames_.end() && it->placesItself) MoveDown(widget->parentWidget(), *it, widget);
    return false;
  }
  if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
    Sync(widget);
    return false;
  }
  const auto it = frames_.find(widget);
  if (it == frames_.end() || !it->bar || std::count(it->edges.begin(), it->edges.end(), nullptr))
    return false;
  switch (event->type()) {
    case QEvent::Resize:
      if (it->placesItself) GrowHeight(widget, *it);
      Place(widget, *it);
      break;
    case QEvent::ChildAdded:
      it->bar->raise();
      for (FrameEdge* edge : it->edges) edge->raise();
      break;
    case QEvent::WindowStateChange:
      for (FrameEdge* edge : it->edges) edge->Follow();
      break;
    case QEvent::ActivationChange:
      it->bar->Follow();
      for (FrameEdge* edge : it->edges) edge->update();
      break;
    default:  // the title, its modified mark, the picture
      it->bar->Follow();
      break;
  }
  return false;
}

}  // namespace widgets
