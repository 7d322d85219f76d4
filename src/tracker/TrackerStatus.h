#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tracker {

// What a running tracker tells about itself to the command line, to a status bar and over the
// session bus: the same fields everywhere, so that a script written against one works with
// the others.
struct TrackerStatus {
  bool counting = false;
  QString user;
  qint64 todaySeconds = 0;  // the user's total of today, in whole seconds
  QString application;      // the task in front while counting; empty when none is known
  bool paused = false;      // counting was paused by the tracker itself
  QString pauseReason;      // "screensaver", "away" or empty
  // False when the desktop does not let the tracker see the application in front (a Wayland
  // session): the time is then counted as unknown.
  bool foregroundVisible = true;
  // Where the answers come from on this desktop ("x11", "sway", "wlr", "ext-idle-notify",
  // "none", …); empty where the system has one way only. Without an idle source the tracker
  // cannot pause for the user being away.
  QString foregroundSource;
  QString idleSource;
  QString lockSource;
  // Why the application in front is not seen the way this desktop offers; empty when nothing
  // is amiss.
  QString foregroundProblem;
  // The idle time comes from the desktop, which takes a program that keeps the screen awake (a
  // playing video) for the user's input: while one runs, being away pauses nothing.
  bool idleHonoursInhibitors = false;
  // Why "horalog --start/--stop/--status" cannot reach this tracker; empty while they can.
  // Only the session bus tells it, the one way that still reaches the tracker then.
  QString controlProblem;

  bool operator==(const TrackerStatus&) const = default;

  QVariantMap ToMap() const;
  static TrackerStatus FromMap(const QVariantMap& map);
  // One line of compact JSON, without the line end.
  QByteArray ToJson() const;
  // Nothing when `json` is no object.
  static std::optional<TrackerStatus> FromJson(const QByteArray& json);
  // Lines for a person: what runs, for whom, and today's total as h:mm:ss.
  QString ToText() const;
};

}  // namespace tracker
