#include "platform/linux/hyprland/HyprlandForeground.h"

#include <QLocalSocket>

#include <utility>

namespace platform {

HyprlandForeground::HyprlandForeground(const QString& socketFolder)
    : folder_(socketFolder), events_(new QLocalSocket(this)) {
  connect(events_, &QLocalSocket::readyRead, this, &HyprlandForeground::ReadEvents);
  connect(events_, &QLocalSocket::disconnected, this, [this] { known_ = false; });
  events_->connectToServer(folder_ + QStringLiteral("/.socket2.sock"));
  if (!events_->waitForConnected(500)) return;
  Ask();
  // The first answer comes within milliseconds; the first second should know the front.
  if (request_ && request_->waitForDisconnected(500)) Answered();
}

HyprlandForeground::~HyprlandForeground() = default;

void HyprlandForeground::ReadEvents() {
  lines_ += events_->readAll();
  bool changed = false;
  qsizetype end;
  while ((end = lines_.indexOf('\n')) >= 0) {
    const auto event = hyprland::ParseEvent(lines_.left(end));
    lines_.remove(0, end + 1);
    if (event && hyprland::ChangesFront(*event)) changed = true;
  }
  // A line never ends without its line end; a stream that only grows is no Hyprland.
  if (lines_.size() > 1 << 20) lines_.clear();
  if (changed) {
    // The event is when the front changed; the answer tells to what.
    eventAt_ = std::chrono::steady_clock::now();
    Ask();
  }
}

void HyprlandForeground::Ask() {
  // One question at a time; events that come meanwhile ask once more after the answer.
  if (request_) {
    askAgain_ = true;
    return;
  }
  askedFor_ = eventAt_;
  request_ = new QLocalSocket(this);
  answer_.clear();
  connect(request_, &QLocalSocket::readyRead, this, [this] { answer_ += request_->readAll(); });
  connect(request_, &QLocalSocket::disconnected, this, &HyprlandForeground::Answered);
  connect(request_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError e) {
    if (e != QLocalSocket::PeerClosedError) Answered();
  });
  request_->connectToServer(folder_ + QStringLiteral("/.socket.sock"));
  request_->write("j/activewindow");
  request_->flush();
}

void HyprlandForeground::Answered() {
  if (!request_) return;
  answer_ += request_->readAll();
  request_->disconnect(this);
  request_->deleteLater();
  request_ = nullptr;
  if (const auto window = hyprland::ParseActiveWindow(answer_)) {
    if (window->address != active_.address) since_ = askedFor_;
    active_ = *window;
    known_ = events_->state() == QLocalSocket::ConnectedState;
  }
  if (std::exchange(askAgain_, false)) Ask();
}

}  // namespace platform
