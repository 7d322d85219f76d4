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
// line with the command, answered with one line. The channel is a socket in the user's private
// folder (on Windows a named pipe that admits this user alone, named after the user and the
// folder), and each end makes sure that the other runs as the same user: another user of the
// machine can neither answer in the tracker's place nor give it commands.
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
  // After a successful Acquire: empty while the channel listens; otherwise why it does not, in
  // words for the user (the commands of other processes then cannot reach this tracker).
  QString channelProblem() const { return channelProblem_; }
  // Where the channel listens (or would); empty without a private folder.
  QString channelPath() const { return path_; }

  // Answers a command line ("start", "stop", "status") of another process; the reply is sent
  // back as one line. Without it, commands go unanswered.
  std::function<QByteArray(const QByteArray& command)> onCommand;

  // Sends `command` to the tracker of `dataFolder` and waits for its one-line reply (without
  // the line end). Nothing when no tracker of that folder runs, it did not answer in time, or
  // its answer was longer than kMaxReply; `why` then receives a reason where there is more to
  // say than that no tracker runs.
  static std::optional<QByteArray> Ask(const QString& dataFolder, const QByteArray& command,
                                       int timeoutMs = 3000, QString* why = nullptr);

  // The longest reply and the longest command taken, line end included.
  static constexpr qint64 kMaxReply = 64 * 1024;
  static constexpr qint64 kMaxCommand = 1024;

 signals:
  void showRequested();

 private:
  // The channel's socket for `dataFolder`; empty, with `why`, where there is no private folder.
  static QString ChannelPath(const QString& dataFolder, QString* why);
  bool TryLock();
  void Serve(QLocalSocket* socket);

  QString path_;
  QString channelProblem_;
  bool answered_ = false;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tracker
