#include "tracker/TrackerControl.h"

#include "core/Durations.h"
#include "tracker/TformHoralog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace tracker {

TrackerControl::TrackerControl(TformHoralog& form, QObject* parent)
    : QObject(parent), form_(form), last_(Status()) {
  // The window's own timer drives the check, so that the tracker wakes up no more often.
  connect(form_.TimerHoralog, &QTimer::timeout, this, &TrackerControl::Watch);
}

TrackerStatus TrackerControl::Status() const {
  TrackerStatus s;
  CountingModel& counting = form_.counting();
  s.counting = counting.Counting;
  s.user = s.counting ? counting.user() : form_.UserName();
  // While counting, the total runs on; otherwise it is the one the status bar shows, frozen
  // at the last stop or as loaded.
  if (counting.dayLoaded() && s.counting) {
    s.todaySeconds = qint64(std::floor(counting.DayTotal() * 86400 + 1e-6));
  } else if (counting.dayLoaded() && counting.user() == s.user) {
    const double total = core::ParseDuration(counting.totalText()).value_or(0);
    s.todaySeconds = qint64(std::llround(total * 86400));
  }
  if (s.counting && counting.currentTask() != CountingModel::kUnknownTask)
    s.application = counting.currentTask();
  const PauseModel::Reason reason = form_.pause().paused();
  s.paused = reason != PauseModel::Reason::None;
  if (reason == PauseModel::Reason::ScreenSaver) s.pauseReason = QStringLiteral("screensaver");
  if (reason == PauseModel::Reason::Away) s.pauseReason = QStringLiteral("away");
  s.foregroundVisible = form_.spy().ForegroundVisible();
  const platform::Desktop::SourceNames sources = form_.desktop().Sources();
  s.foregroundSource = sources.foreground;
  s.idleSource = sources.idle;
  s.lockSource = sources.lock;
  s.foregroundProblem = sources.foregroundProblem;
  s.idleHonoursInhibitors = sources.idleHonoursInhibitors;
  s.controlProblem = controlProblem_;
  return s;
}

QString TrackerControl::Start() {
  if (form_.Counting()) return {};
  if (form_.UserName().isEmpty())
    return QStringLiteral("No user name is entered in Horalog: counting cannot start.");
  form_.SelectService(1);
  form_.btStartClick();
  Watch();
  if (!form_.Counting())
    return QStringLiteral("Horalog could not start counting; its window says why.");
  return {};
}

QString TrackerControl::Stop() {
  // A pause ends for good too: the user says they are done.
  if (form_.Counting() || form_.counting().PausedBySaver) form_.btStopClick();
  Watch();
  return {};
}

QByteArray TrackerControl::Answer(const QByteArray& command) {
  QString error;
  if (command == "start")
    error = Start();
  else if (command == "stop")
    error = Stop();
  else if (command != "status")
    error = QStringLiteral("Unknown command \"%1\".").arg(QString::fromUtf8(command));
  QVariantMap map = Status().ToMap();
  if (!error.isEmpty()) map.insert(QStringLiteral("error"), error);
  return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
}

void TrackerControl::Watch() {
  TrackerStatus now = Status();
  TrackerStatus compared = now;
  compared.todaySeconds = last_.todaySeconds;
  if (compared == last_) return;
  last_ = now;
  emit statusChanged(now);
}

}  // namespace tracker
