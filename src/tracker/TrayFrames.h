#pragma once

#include "platform/Desktop.h"
#include "platform/DesktopPictures.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tracker {

// What the tray icon shows: the still icon, or the frames of the animation one after the
// other. Where the display server keeps the frames for the tray icon's own window, the next
// frame is a request of a few bytes; elsewhere the icon is set anew for each frame, and the
// toolkit paints it and sends its pixels.
class TrayFrames {
 public:
  // The native window the toolkit shows the tray icon in; null while there is none.
  using FindWindow = std::function<QWidget*()>;

  TrayFrames(QSystemTrayIcon& tray, platform::Desktop& desktop, QIcon still, FindWindow find = {});
  ~TrayFrames();

  // The frames of the animation; fewer than two: there is nothing to animate.
  void SetFrames(std::vector<QIcon> frames);
  // On: the animation starts again at its first frame. Off: the still icon.
  void Animate(bool on);
  // The next frame. One kept on the server waits for Send or for the toolkit's own painting
  // to go out with it.
  void Step();
  void Send();

  bool animating() const { return animating_; }
  std::size_t frame() const;
  // The frames live on the display server (for tests and measurements).
  bool kept() const { return pictures_ != nullptr; }

  // The toolkit's window of a tray icon among the top-level widgets.
  static QWidget* ToolkitTrayWindow();

 private:
  struct Shown;
  class CurrentFrameEngine;

  void Show();
  bool ShowKept();
  void SetIcon(const QIcon& icon);

  QSystemTrayIcon& tray_;
  platform::Desktop& desktop_;
  QIcon still_;
  FindWindow find_;
  std::shared_ptr<Shown> shown_;
  // The icon the toolkit paints when it paints the tray window itself (when it is uncovered,
  // resized): whichever frame is current.
  QIcon current_;
  bool animating_ = false;
  QPointer<QWidget> window_;
  int stepsSinceLooked_ = 0;
  quintptr keptFor_ = 0;
  QSize measuredFor_;  // the window's size when its size in pixels was last worked out
  QSize pixelSize_;
  int stepsSinceMeasured_ = 0;
  std::unique_ptr<platform::WindowPictures> pictures_;
};

}  // namespace tracker
