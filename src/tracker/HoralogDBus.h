#pragma once

#include <QObject>
#include <QVariantMap>

namespace tracker {

class TrackerControl;
struct TrackerStatus;

// The tracker on the session bus: service org.brannoc.Horalog, object /Horalog, so that key
// bindings and status bars can start, stop and ask without our own command line.
//   Start() -> s, Stop() -> s   the reason when nothing was done, else empty
//   Status() -> a{sv}           counting, user, todaySeconds, application, paused,
//                               pauseReason, foregroundVisible, foregroundSource,
//                               idleSource, lockSource, foregroundProblem
//   signal StatusChanged(a{sv})
class HoralogDBus : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.brannoc.Horalog")
 public:
  static constexpr const char* kService = "org.brannoc.Horalog";
  static constexpr const char* kPath = "/Horalog";

  explicit HoralogDBus(TrackerControl& control, QObject* parent = nullptr);
  ~HoralogDBus() override;

  // Takes the name on the session bus; false (and nothing else happens) when there is no
  // session bus or another tracker, of another data folder, holds the name already.
  bool Register();

 public slots:
  QString Start();
  QString Stop();
  QVariantMap Status();

 signals:
  void StatusChanged(const QVariantMap& status);

 private:
  TrackerControl& control_;
  bool registered_ = false;
};

}  // namespace tracker
