#pragma once

#include "platform/linux/Sources.h"
#include "platform/linux/hyprland/HyprlandIpc.h"

#include <QObject>
#include <QString>
#include <chrono>

class QLocalSocket;
class QTimer;

namespace platform {

// The window in front as Hyprland tells it: its event socket says that the front changed, and
// its request socket then tells the window, with its process.
class HyprlandForeground : public QObject, public ForegroundSource {
  Q_OBJECT
 public:
  explicit HyprlandForeground(const QString& socketFolder);
  ~HyprlandForeground() override;

  // The events are followed and the window in front was told.
  bool Known() const override { return known_; }
  // The active window, since it last changed: the moment Hyprland's event came, not its
  // answer; or since Hyprland went away. A window without a process (or a Hyprland that does
  // not tell it): its class is its app id.
  FrontWindow Front() override;

 private:
  void ReadEvents();
  void Ask();
  void Answered();
  // Takes what came of the answer; false once it is longer than an answer may be.
  bool ReadAnswer();
  // Gives up the question `request` (when it is still the open one) and asks again later.
  void Drop(QLocalSocket* request);

  QString folder_;
  QLocalSocket* events_;
  QLocalSocket* request_ = nullptr;
  QTimer* timeout_;   // the open question is given up
  QTimer* askLater_;  // a question that went wrong is asked again
  QByteArray answer_;
  QByteArray lines_;
  hyprland::Window active_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point eventAt_ = since_;
  std::chrono::steady_clock::time_point askedFor_ = since_;  // the event the question is for
  bool known_ = false;
  bool askAgain_ = false;
};

}  // namespace platform
