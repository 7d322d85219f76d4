#include "platform/linux/sway/SwayForeground.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTimer>

namespace platform {

void SwayCommand(const QString& socketPath, const QByteArray& command) {
  auto* socket = new QLocalSocket(QCoreApplication::instance());
  // Gone with the answer, or after a while without one; the answer itself is not needed.
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
    socket->readAll();
    socket->disconnectFromServer();
  });
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  QObject::connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
  QTimer::singleShot(2000, socket, &QObject::deleteLater);
  socket->connectToServer(socketPath);
  socket->write(i3ipc::Frame(i3ipc::kRunCommand, command));
  socket->flush();
}

SwayForeground::SwayForeground(const QString& socketPath) : socket_(new QLocalSocket(this)) {
  // The socket's own buffer stays small; a message of many megabytes grows only the reader,
  // which gives the room back once the message is handled.
  socket_->setReadBufferSize(1 << 20);
  connect(socket_, &QLocalSocket::readyRead, this, &SwayForeground::Read);
  connect(socket_, &QLocalSocket::disconnected, this, &SwayForeground::Lost);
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
    Lost();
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

FrontWindow SwayForeground::Front() {
  FrontWindow front;
  front.pid = focused_.pid;
  front.title = focused_.title;
  front.since = since_;
  if (focused_.id != 0 && focused_.pid == 0) front.appId = focused_.appId;
  return front;
}

void SwayForeground::Lost() {
  // The window in front had its time until now; from here on nothing is known of the front.
  known_ = false;
  Focus({});
}

void SwayForeground::Focus(const i3ipc::Window& window) {
  if (window.id != focused_.id) since_ = std::chrono::steady_clock::now();
  focused_ = window;
}

}  // namespace platform
