#include "platform/linux/sway/SwayForeground.h"

#include <QLocalSocket>

namespace platform {

SwayForeground::SwayForeground(const QString& socketPath) : socket_(new QLocalSocket(this)) {
  connect(socket_, &QLocalSocket::readyRead, this, &SwayForeground::Read);
  connect(socket_, &QLocalSocket::disconnected, this, [this] { known_ = false; });
  socket_->connectToServer(socketPath);
  // A local socket answers at once or not at all; the first second should know the front.
  if (!socket_->waitForConnected(500)) return;
  Send(i3ipc::kSubscribe, QByteArrayLiteral(R"(["window","workspace"])"));
  Send(i3ipc::kGetTree);
  // The tree comes within milliseconds; until then (or if it does not) the front is unknown.
  for (int i = 0; i < 10 && !known_ && socket_->waitForReadyRead(100); ++i) Read();
}

SwayForeground::~SwayForeground() = default;

void SwayForeground::Send(std::uint32_t type, const QByteArray& payload) {
  socket_->write(i3ipc::Frame(type, payload));
  socket_->flush();
}

void SwayForeground::Read() {
  reader_.Feed(socket_->readAll());
  while (auto message = reader_.Next()) Handle(*message);
  if (reader_.Broken()) {
    known_ = false;
    socket_->abort();
  }
}

void SwayForeground::Handle(const i3ipc::Message& message) {
  switch (message.type) {
    case i3ipc::kGetTree:
      if (auto window = i3ipc::FocusedWindow(message.payload)) {
        Focus(*window);
        known_ = true;
      }
      break;
    case i3ipc::kWindowEvent: {
      const auto event = i3ipc::ParseWindowEvent(message.payload);
      if (!event) break;
      if (event->change == QLatin1String("focus")) {
        Focus(event->container);
      } else if (event->container.id == focused_.id && focused_.id != 0) {
        if (event->change == QLatin1String("title")) {
          focused_.title = event->container.title;
        } else if (event->change == QLatin1String("close")) {
          // The next focus event names the window that follows, unless none does.
          Focus({});
          Send(i3ipc::kGetTree);
        }
      }
      break;
    }
    case i3ipc::kWorkspaceEvent:
      // Another workspace, perhaps an empty one: the tree says what has the focus now.
      if (i3ipc::WorkspaceChange(message.payload) == QLatin1String("focus")) Send(i3ipc::kGetTree);
      break;
    default:
      break;  // the answer to the subscription
  }
}

void SwayForeground::Focus(const i3ipc::Window& window) {
  if (window.id != focused_.id) since_ = std::chrono::steady_clock::now();
  focused_ = window;
}

}  // namespace platform
