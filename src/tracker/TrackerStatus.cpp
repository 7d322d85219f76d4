#include "tracker/TrackerStatus.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tracker {

namespace {
QString Clock(qint64 seconds) {
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600)
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
}  // namespace

QVariantMap TrackerStatus::ToMap() const {
  return {{QStringLiteral("counting"), counting},
          {QStringLiteral("user"), user},
          {QStringLiteral("todaySeconds"), todaySeconds},
          {QStringLiteral("application"), application},
          {QStringLiteral("paused"), paused},
          {QStringLiteral("pauseReason"), pauseReason},
          {QStringLiteral("foregroundVisible"), foregroundVisible},
          {QStringLiteral("foregroundSource"), foregroundSource},
          {QStringLiteral("idleSource"), idleSource},
          {QStringLiteral("lockSource"), lockSource},
          {QStringLiteral("foregroundProblem"), foregroundProblem},
          {QStringLiteral("idleHonoursInhibitors"), idleHonoursInhibitors},
          {QStringLiteral("controlProblem"), controlProblem}};
}

TrackerStatus TrackerStatus::FromMap(const QVariantMap& map) {
  TrackerStatus s;
  s.counting = map.value(QStringLiteral("counting")).toBool();
  s.user = map.value(QStringLiteral("user")).toString();
  s.todaySeconds = map.value(QStringLiteral("todaySeconds")).toLongLong();
  s.application = map.value(QStringLiteral("application")).toString();
  s.paused = map.value(QStringLiteral("paused")).toBool();
  s.pauseReason = map.value(QStringLiteral("pauseReason")).toString();
  s.foregroundVisible = map.value(QStringLiteral("foregroundVisible"), true).toBool();
  s.foregroundSource = map.value(QStringLiteral("foregroundSource")).toString();
  s.idleSource = map.value(QStringLiteral("idleSource")).toString();
  s.lockSource = map.value(QStringLiteral("lockSource")).toString();
  s.foregroundProblem = map.value(QStringLiteral("foregroundProblem")).toString();
  s.idleHonoursInhibitors = map.value(QStringLiteral("idleHonoursInhibitors")).toBool();
  s.controlProblem = map.value(QStringLiteral("controlProblem")).toString();
  return s;
}

QByteArray TrackerStatus::ToJson() const {
  return QJsonDocument(QJsonObject::fromVariantMap(ToMap())).toJson(QJsonDocument::Compact);
}

std::optional<TrackerStatus> TrackerStatus::FromJson(const QByteArray& json) {
  const QJsonDocument doc = QJsonDocument::fromJson(json);
  if (!doc.isObject()) return std::nullopt;
  return FromMap(doc.object().toVariantMap());
}

QString TrackerStatus::ToText() const {
  QString text;
  if (counting)
    text = QStringLiteral("Counting for %1, today %2\n").arg(user, Clock(todaySeconds));
  else if (paused)
    text = QStringLiteral("Paused (%1) for %2, today %3\n")
               .arg(pauseReason == QLatin1String("away") ? QStringLiteral("away")
                                                         : QStringLiteral("screen saver"),
                    user, Clock(todaySeconds));
  else if (user.isEmpty())
    text = QStringLiteral("Not counting\n");
  else
    text = QStringLiteral("Not counting; %1 today %2\n").arg(user, Clock(todaySeconds));
  if (counting) {
    if (!foregroundVisible)
      text += QStringLiteral(
          "Application: unknown (this desktop does not show the application "
          "in front)\n");
    else if (!application.isEmpty())
      text += QStringLiteral("Application: %1\n").arg(application);
  }
  if (!foregroundProblem.isEmpty())
    text += QStringLiteral("Application in front: %1\n").arg(foregroundProblem);
  if (idleSource == QLatin1String("none"))
    text += QStringLiteral(
        "Idle time: unknown (this desktop does not tell it; no pause for being away)\n");
  else if (idleHonoursInhibitors)
    text += QStringLiteral(
        "Idle time: this desktop counts a program that keeps the screen awake (a playing "
        "video) as input: no pause for being away while one runs\n");
  return text;
}

}  // namespace tracker
