#pragma once

#include "platform/linux/Sources.h"
#include "platform/linux/sway/I3Ipc.h"

#include <QObject>
#include <QString>
#include <chrono>

class QLocalSocket;

namespace platform {

// The window in front as sway tells it on its IPC socket ($SWAYSOCK): the focused window of
// the tree at start, then its window events (focus, title, close) as they come.
// Sends sway one command on a connection of its own, and does not wait for the answer.
void SwayCommand(const QString& socketPath, const QByteArray& command);

class SwayForeground : public QObject, public ForegroundSource {
  Q_OBJECT
 public:
  explicit SwayForeground(const QString& socketPath);
  ~SwayForeground() override;

  // Connected, and the tree was read.
  bool Known() const override { return known_; }
  // The focused window, since it last changed as sway told it (or since sway went away); a
  // window without a process is known by its app id.
  FrontWindow Front() override;

 private:
  void Send(std::uint32_t type, const QByteArray& payload = {});
  void Read();
  void Handle(const i3ipc::Message& message);
  void Focus(const i3ipc::Window& window);
  // The connection is gone (sway ended).
  void Lost();

  QLocalSocket* socket_;
  i3ipc::Reader reader_;
  i3ipc::Window focused_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  bool known_ = false;
};

}  // namespace platform
