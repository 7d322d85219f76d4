#include "platform/linux/hyprland/HyprlandForeground.h"

#include <QLocalSocket>
#include <QTimer>

#include <utility>

namespace platform {

namespace {

// An answer about one window is a few hundred bytes: one that goes past this is no Hyprland's.
constexpr qsizetype kMaxAnswer = 1 << 20;
// Hyprland answers within milliseconds; a question left unanswered this long is given up.
constexpr int kAnswerTimeoutMs = 2000;
// After a question that went wrong, the next one goes out this much later.
constexpr int kAskAgainMs = 1000;

}  // namespace

HyprlandForeground::HyprlandForeground(const QString& socketFolder)
    : folder_(socketFolder),
      events_(new QLocalSocket(this)),
      timeout_(new QTimer(this)),
      askLater_(new QTimer(this)) {
  timeout_->setSingleShot(true);
  timeout_->setInterval(kAnswerTimeoutMs);
  connect(timeout_, &QTimer::timeout, this, [this] { Drop(request_); });
  askLater_->setSingleShot(true);
  askLater_->setInterval(kAskAgainMs);
  connect(askLater_, &QTimer::timeout, this, &HyprlandForeground::Ask);
  connect(events_, &QLocalSocket::readyRead, this, &HyprlandForeground::ReadEvents);
  connect(events_, &QLocalSocket::disconnected, this, [this] {
    // The window in front had its time until now; from here on nothing is known of the front.
    known_ = false;
    if (!active_.address.isEmpty()) since_ = std::chrono::steady_clock::now();
    active_ = {};
  });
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
  askLater_->stop();
  askedFor_ = eventAt_;
  request_ = new QLocalSocket(this);
  // The socket reads no more than an answer may be; what goes past it ends the question.
  request_->setReadBufferSize(kMaxAnswer + 1);
  answer_.clear();
  QLocalSocket* request = request_;
  connect(request_, &QLocalSocket::readyRead, this, [this, request] {
    if (request != request_) return;
    if (!ReadAnswer())
      QMetaObject::invokeMethod(
          this, [this, request] { Drop(request); }, Qt::QueuedConnection);
  });
  connect(request_, &QLocalSocket::disconnected, this, &HyprlandForeground::Answered);
  connect(request_, &QLocalSocket::errorOccurred, this,
          [this, request](QLocalSocket::LocalSocketError e) {
            if (e == QLocalSocket::PeerClosedError) return;
            // Queued: the socket may be in the middle of its own call.
            QMetaObject::invokeMethod(
                this, [this, request] { Drop(request); }, Qt::QueuedConnection);
          });
  timeout_->start();
  request_->connectToServer(folder_ + QStringLiteral("/.socket.sock"));
  request_->write("j/activewindow");
  request_->flush();
}

bool HyprlandForeground::ReadAnswer() {
  answer_ += request_->read(kMaxAnswer + 1 - answer_.size());
  return answer_.size() <= kMaxAnswer;
}

void HyprlandForeground::Drop(QLocalSocket* request) {
  if (!request || request != request_) return;
  timeout_->stop();
  request_->disconnect(this);
  request_->abort();
  request_->deleteLater();
  request_ = nullptr;
  answer_.clear();
  answer_.squeeze();
  // The question is asked again later, for the last event that came meanwhile too.
  askAgain_ = false;
  if (events_->state() == QLocalSocket::ConnectedState) askLater_->start();
}

void HyprlandForeground::Answered() {
  if (!request_) return;
  if (!ReadAnswer()) {
    Drop(request_);
    return;
  }
  timeout_->stop();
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

FrontWindow HyprlandForeground::Front() {
  FrontWindow front;
  front.pid = active_.pid;
  front.title = active_.title;
  front.since = since_;
  if (!active_.address.isEmpty() && active_.pid == 0) front.appId = active_.windowClass;
  return front;
}

}  // namespace platform
