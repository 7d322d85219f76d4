#pragma once

#include "platform/linux/hyprland/HyprlandIpc.h"

#include <QObject>
#include <QString>

class QLocalSocket;

namespace platform {

// The window in front as Hyprland tells it: its event socket says that the front changed, and
// its request socket then tells the window, with its process.
class HyprlandForeground : public QObject {
  Q_OBJECT
 public:
  explicit HyprlandForeground(const QString& socketFolder);
  ~HyprlandForeground() override;

  // The events are followed and the window in front was told.
  bool Known() const { return known_; }
  const hyprland::Window& Active() const { return active_; }

 private:
  void ReadEvents();
  void Ask();
  void Answered();

  QString folder_;
  QLocalSocket* events_;
  QLocalSocket* request_ = nullptr;
  QByteArray answer_;
  QByteArray lines_;
  hyprland::Window active_;
  bool known_ = false;
  bool askAgain_ = false;
};

}  // namespace platform
