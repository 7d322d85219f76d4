#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace demo {

// One tour per user: a second start asks the running demo to come to the front and ends.
// The two meet at a local socket in the user's runtime folder.
class DemoInstance : public QObject {
  Q_OBJECT
 public:
  explicit DemoInstance(QString name = DefaultName(), QObject* parent = nullptr);

  // True when this process is to show the tour; false when a running demo was asked to come
  // to the front instead.
  bool Acquire();
  static QString DefaultName();

 signals:
  void raiseRequested();

 private:
  void Answer();
  QString name_;
  QLocalServer server_;
};

}  // namespace demo
