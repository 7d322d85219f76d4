#pragma once

#include "platform/Desktop.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace tracker {

// Puts the program's windows where the user can reach all of them: inside the work area of a
// screen (the screen less the panels and docks), the window manager's frame counted. Positions
// here are those of a window's outer rectangle, as QWidget::pos() gives them.
class WindowPlacer : public QObject {
  Q_OBJECT
 public:
  explicit WindowPlacer(platform::Desktop& desktop, QObject* parent = nullptr);

  // The work area of `screen` in the toolkit's coordinates; the whole screen where nothing else
  // is known, an empty rectangle without a screen.
  QRect WorkArea(const QScreen* screen) const;
  // The work area of the screen that `frame` belongs on (ScreenFor).
  QRect WorkAreaFor(const QRect& frame) const;
  // The window's outer rectangle, frame included, as far as the frame is known: the one the
  // window has, or had when it was last shown; for a window not shown yet the frame last seen
  // on another window that the manager decorates in the same way.
  QRect FrameRect(const QWidget* window) const;

  // Moves `window` so that its outer rectangle starts at `topLeft`, pulled into the work area.
  // Until the window manager has shown it, the position is watched: a manager that puts a
  // newly shown window elsewhere (i3 shifts each one by a title bar it then does not draw), or
  // a frame that is learnt only then, gets the window moved back into place once. A manager
  // that places floating windows itself whatever the program asks (sway) is asked to move it.
  // A window placed by its lower right corner (`anchor`) keeps that corner where it was meant
  // to be when its frame turns out other than expected.
  void Place(QWidget* window, const QPoint& topLeft, Qt::Corner anchor = Qt::TopLeftCorner);
  // Place at where the window is now: brings it whole into the work area.
  void Fit(QWidget* window);
  // The window is where the user puts it: no more checks of where the manager put it.
  void Forget(QWidget* window);

  // Whether windows are placed by the program at all. A Wayland compositor places every
  // window itself and tells no program where it is: there the program asks nothing, moves
  // nothing, and hands a drag of the header to the compositor.
  bool PlacesWindows() const { return placesWindows_; }
  void SetPlacesWindows(bool on) { placesWindows_ = on; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Check(QWidget* window);
  // The outer rectangle where it is known: from the manager, or from the toolkit once it has
  // learnt the frame.
  // `fromManager` tells whether the manager itself was asked.
  std::optional<QRect> KnownFrame(const QWidget* window, bool* fromManager = nullptr) const;
  static bool Decorated(const QWidget* window);

  platform::Desktop& desktop_;
  bool placesWindows_;
  struct Watch {
    QPoint wanted;
    QSize size;  // the outer size the place was reckoned with
    Qt::Corner anchor = Qt::TopLeftCorner;
    QRect area;
    QElapsedTimer since;
    int corrections = 0;
    QPoint requested;           // where the window was asked to go
    bool learn = false;         // the manager's shift of a newly shown window is yet to be seen
    bool askedManager = false;  // the last correction asked the manager to move the window
  };
  QHash<QWidget*, Watch> watched_;
  // How far the manager shifted each window from where it was asked to show it, the last time:
  // asked for that much less the next time, the window shows in its place at once.
  QHash<QWidget*, QPoint> shift_;
  // The frame each kind of window had when last seen, decorated and not.
  mutable QMargins seenDecorated_;
  mutable QMargins seenFrameless_;
};

}  // namespace tracker
