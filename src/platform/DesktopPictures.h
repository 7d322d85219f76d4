#pragma once

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// Pictures that the display server keeps for one window of ours and shows there on request,
// so that changing the picture sends a few bytes and paints nothing here: the frames of the
// tray icon's animation.
class WindowPictures {
 public:
  virtual ~WindowPictures() = default;
  // Shows picture `index` in the window, which is `size` device pixels large now: a smaller
  // picture centred, a larger one scaled down, over the window's background, as the toolkit
  // would paint an icon there. False when it cannot (a window too large for one request);
  // the caller then paints the picture itself. The request waits for Send, or for the
  // toolkit's own next sending, whichever comes first, so that a window painted in the same
  // moment costs one write to the display server, not two.
  virtual bool Show(std::size_t index, QSize size) = 0;
  // Copies picture `index`, as large as it is and opaque, to `at` (device pixels) in the
  // window; false when it cannot. It waits for Send as Show does.
  virtual bool Place(std::size_t index, QPoint at) = 0;
  virtual void Send() = 0;
};

// What only the windows ask of the desktop: pictures. Apart from Desktop, so that the models
// see no toolkit picture; a backend offers it through Desktop::Pictures().
class DesktopPictures {
 public:
  virtual ~DesktopPictures() = default;

  // The icon of a program: the one its file holds (Windows), the one of the desktop entry
  // that starts it or a generic program icon (here). Null when there is none.
  virtual QIcon ApplicationIcon(const QString& path) const = 0;
  // The display server keeps `pictures` for the native window `window`; nothing where it
  // cannot (no such server, a window it cannot draw on), and the caller paints them itself.
  virtual std::unique_ptr<WindowPictures> KeepPictures(quintptr window,
                                                       std::vector<QImage> pictures) {
    Q_UNUSED(window)
    Q_UNUSED(pictures)
    return nullptr;
  }
};

}  // namespace platform
