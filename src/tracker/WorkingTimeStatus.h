#pragma once

#include "tracker/ActiveTask.h"
#include "tracker/CountDownModel.h"
#include "tracker/CountingModel.h"
#include "tracker/PauseModel.h"
#include "tracker/StatusPanels.h"
#include "tracker/TrackerTray.h"

#include <QLineEdit>

namespace tracker {

// What the working-time service says beside its controls: the status bar's note ("Today:",
// "App unseen" or why counting pauses) and the day's total, and the tray's hint (who counts
// how much, and what keeps the count from being whole). The countdown's hint takes the tray's
// place while it runs.
class WorkingTimeStatus {
 public:
  WorkingTimeStatus(StatusPanels& bar, TrackerTray& tray, const QLineEdit& user,
                    const CountingModel& counting, const ActiveTask& spy, const PauseModel& pause,
                    const CountDownModel& countDown)
      : bar_(bar),
        tray_(tray),
        user_(user),
        counting_(counting),
        spy_(spy),
        pause_(pause),
        countDown_(countDown) {}

  // The texts of a counting step; `visible`: the window is shown (a hidden window's total is
  // brought up to date when it is shown).
  void ShowStep(const CountingModel::Step& step, bool visible);
  void ShowPause();
  void ShowTrayHint();
  // Says in the status bar and the tray hint that this desktop hides the application in
  // front, while it does.
  void ShowForegroundView();
  bool ForegroundHidden() const;
  // Why the application in front is not known: the desktop does not show it to us.
  static QString ForegroundHiddenText();

 private:
  QString UserName() const;

  StatusPanels& bar_;
  TrackerTray& tray_;
  const QLineEdit& user_;
  const CountingModel& counting_;
  const ActiveTask& spy_;
  const PauseModel& pause_;
  const CountDownModel& countDown_;
};

}  // namespace tracker
