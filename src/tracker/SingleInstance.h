#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tracker {

// One tracker per data folder: two trackers writing the same store would interleave their
// writes and lose counted time. The first one holds a lock file and listens; a second one
// asks the first to come to the front and ends.
//
// The same channel carries the commands of "horalog --start", "--stop" and "--status": one
// line with the command, answered with one line.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the one tracker of its folder. Otherwise the running one has
  // been asked to show itself.
  bool Acquire();
  // After a failed Acquire: a running tracker was there and was asked to show itself. False
  // means that the lock could not be taken at all.
  bool answered() const { return answered_; }
  QString lockPath() const;

  // Answers a command line ("start", "stop", "status") of another process; the reply is sent
  // back as one line. Without it, commands go unanswered.
  std::function<QByteArray(const QByteArray& command)> onCommand;

  // Sends `command` to the tracker of `dataFolder` and waits for its one-line reply (without
  // the line end). Nothing when no tracker of that folder runs or it did not answer in time.
  static std::optional<QByteArray> Ask(const QString& dataFolder, const QByteArray& command,
                                       int timeoutMs = 3000);

 signals:
  void showRequested();

 private:
  static QString ServerName(const QString& dataFolder);
  void Serve(QLocalSocket* socket);

  QString name_;
  bool answered_ = false;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tracker
