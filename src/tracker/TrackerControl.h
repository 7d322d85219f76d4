#pragma once

#include "tracker/TrackerStatus.h"

#include <QByteArray>
#include <QObject>

namespace tracker {

class TformHoralog;

// Control of the running tracker from outside: the command line ("horalog --start") and the
// session bus. It does what the buttons do and tells what the window shows.
class TrackerControl : public QObject {
  Q_OBJECT
 public:
  explicit TrackerControl(TformHoralog& form, QObject* parent = nullptr);

  TrackerStatus Status() const;
  // Why the commands of other processes cannot reach this tracker, for the status.
  void SetControlProblem(const QString& problem) { controlProblem_ = problem; }
  // Start and Stop as the buttons do; the reason when nothing could be done, else empty.
  QString Start();
  QString Stop();
  // One command line of "horalog --start/--stop/--status": the status as JSON, with an
  // "error" field when the command could not be carried out.
  QByteArray Answer(const QByteArray& command);
  // Sends statusChanged when the status differs from the last one told; the window's timer
  // calls it every half second.
  void Watch();

 signals:
  // Counting began or ended, a pause began or ended, the user or the application in front
  // changed. Not sent for the total alone, which grows every second.
  void statusChanged(const tracker::TrackerStatus& status);

 private:
  TformHoralog& form_;
  QString controlProblem_;  // before last_, which the constructor fills from Status()
  TrackerStatus last_;
};

}  // namespace tracker
