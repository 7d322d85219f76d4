#pragma once

#include <QByteArray>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace widgets {

class FrameEdge;
class TitleBar;

// On Qt's Wayland platform the toolkit frames windows only through its GL buffer integration,
// which maps the whole GPU stack into the program (Mesa's software renderer where there is no
// GPU: some fifty megabytes) although the windows are painted in shared memory. A program of
// ours turns those frames off before its QApplication exists, and gives its windows frames of
// its own where the compositor does not frame them either.

// Before the QApplication: true when Qt will run on its Wayland platform (or may: it tries it
// first on a Wayland session), from the environment (`env` reads a variable) and the
// command line.
bool MayRunOnWayland(int argc, char* argv[], const std::function<QByteArray(const char*)>& env);

// Before the QApplication: turns the toolkit's own frames off where Qt may run on Wayland,
// unless the user set QT_WAYLAND_DISABLE_WINDOWDECORATION, whatever to.
void PrepareWindowFrames(int argc, char* argv[]);

// Whether the windows need frames of ours: Qt draws none on its Wayland platform while
// QT_WAYLAND_DISABLE_WINDOWDECORATION holds a number other than 0, and a compositor without
// xdg-decoration draws none at all. A compositor that cannot be asked gets our frames: a
// second frame does less harm than none, where a dialog could not be moved or closed.
bool NeedsOwnFrames(const QString& platformName, const QByteArray& disableDecorations,
                    const std::function<std::optional<bool>()>& compositorDecorates);

// After the QApplication: frames of ours for every window where they are needed; the choice
// made for this program is not passed on to the programs it starts. True when frames are
// given.
bool InstallWindowFrames();

// Gives every top-level window that the desktop would frame (not a popup, not a frameless
// window) a title bar and edges of its own, as it is shown: the room for them is kept free
// with the window's contents margins, or, in a window that places its controls itself, by
// moving them down. An event filter of the application; windows need no change.
class WindowFrames : public QObject {
  Q_OBJECT
 public:
  explicit WindowFrames(QObject* parent = nullptr);
  ~WindowFrames() override;

  // True for a window that a desktop would frame.
  static bool Wants(const QWidget& window);
  // The title bar given to `window`, if any.
  TitleBar* TitleBarOf(const QWidget* window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Frame {
    QPointer<TitleBar> bar;
    std::array<QPointer<FrameEdge>, 4> edges;
    // The title bar and the line above it.
    int top = 0;
    // Kept free in a window with a layout: added to its contents margins.
    QMargins reserved;
    // A window without a layout: its own height as its code last set it, and ours with the
    // frame, so that a new height of its own is told from ours.
    bool placesItself = false;
    int framedHeight = -1;
  };

  void Sync(QWidget* window);
  void Add(QWidget* window);
  void Remove(QWidget* window);
  void Place(QWidget* window, Frame& frame);
  int Top(const Frame& frame) const;
  // A window that places its controls itself: each control that its code placed anew goes
  // below the title bar, and a height that its code set grows by the frame.
  void MoveDown(QWidget* window, Frame& frame, QWidget* control);
  void GrowHeight(QWidget* window, Frame& frame);

  QHash<const QWidget*, Frame> frames_;
  // Changes of our own, which the filter does not take for the window's.
  bool adjusting_ = false;
};

}  // namespace widgets
