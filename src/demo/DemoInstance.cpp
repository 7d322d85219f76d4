#include "demo/DemoInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <utility>

namespace demo {

namespace {

const char kRaise[] = "raise\n";
const char kRaised[] = "raised\n";

}  // namespace

DemoInstance::DemoInstance(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {
  connect(&server_, &QLocalServer::newConnection, this, &DemoInstance::Answer);
}

QString DemoInstance::DefaultName() {
  // The runtime folder is the user's own (0700), so the name needs no user in it.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(QStringLiteral("hg2demo"));
}

bool DemoInstance::Acquire() {
  {
    QLocalSocket first;
    first.connectToServer(name_);
    if (first.waitForConnected(1000)) {
      first.write(kRaise);
      first.flush();
      // A demo that is just ending does not answer: this one takes its place.
      while (!first.canReadLine() && first.waitForReadyRead(3000)) {
      }
      if (first.canReadLine() && first.readLine() == kRaised) return false;
    }
  }
  // Nobody answers at the name: what is left there is a socket of a demo that crashed.
  QLocalServer::removeServer(name_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // Without the socket the tour still runs, only without the guard against a second one.
  server_.listen(name_);
  return true;
}

void DemoInstance::Answer() {
  while (QLocalSocket* client = server_.nextPendingConnection()) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, this, [this, client] {
      if (!client->canReadLine()) return;
      if (client->readLine() == kRaise) {
        emit raiseRequested();
        client->write(kRaised);
        client->flush();
      }
      client->disconnectFromServer();
    });
  }
}

}  // namespace demo
