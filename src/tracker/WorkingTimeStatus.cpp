#include "tracker/WorkingTimeStatus.h"

#include "localisation/LangString.h"
#include "store/StatisticsStore.h"
#include "tracker/TrackerTexts.h"

namespace tracker {

void WorkingTimeStatus::ShowStep(const CountingModel::Step& step, bool visible) {
  if (step.dayTurned) {
    if (visible) bar_.setPanelText(1, step.loadError ? QStringLiteral("?") : step.totalText);
    ShowTrayHint();
    if (step.loadError) bar_.panel(1)->setToolTip(*step.loadError);
    return;
  }
  if (!step.counted) return;
  ShowForegroundView();
  // A hidden window's status bar is brought up to date when it is shown: a text set every
  // second would wake the program for a layout nobody sees.
  if (visible) bar_.setPanelText(1, step.totalText);
  if (!countDown_.CountDownActive()) ShowTrayHint();
  // A failed save is shown in the status bar too, so that it stays visible after its box is
  // gone.
  if (step.writeError)
    bar_.panel(1)->setToolTip(*step.writeError);
  else if (step.saved)
    bar_.panel(1)->setToolTip(QString());
}

void WorkingTimeStatus::ShowPause() {
  const PauseModel::Reason reason = pause_.paused();
  if (reason == PauseModel::Reason::None) {
    bar_.setSimpleMode(false);
    bar_.setToolTip(QString());
    ShowTrayHint();
    return;
  }
  const bool away = reason == PauseModel::Reason::Away;
  bar_.setSimpleText(TrackerString(away ? kPausedAway : kPausedSaver));
  bar_.setSimpleMode(true);
  const QString why = away ? TrackerString(kPausedAwayHint).arg(pause_.idleLimitMs() / 60'000)
                           : TrackerString(kPausedSaverHint);
  bar_.setToolTip(why);
  if (!countDown_.CountDownActive())
    tray_.SetHint(UserName() + u' ' + counting_.totalText() + u'\n' + why);
}

void WorkingTimeStatus::ShowTrayHint() {
  if (!counting_.Counting) {
    tray_.SetHint(QStringLiteral("Horalog 2.0"));
    return;
  }
  const QString hint = UserName() + u' ' + counting_.totalText();
  tray_.SetHint(ForegroundHidden() ? hint + u'\n' + ForegroundHiddenText() : hint);
}

QString WorkingTimeStatus::ForegroundHiddenText() { return TrackerString(kForegroundHidden); }

bool WorkingTimeStatus::ForegroundHidden() const {
  return counting_.Counting && !spy_.ForegroundVisible();
}

void WorkingTimeStatus::ShowForegroundView() {
  // A steady note rather than a message every second: the label in front of the total says
  // it, its hint and the tray's hint tell the whole story.
  const bool hidden = ForegroundHidden();
  const QString label = hidden ? TrackerString(kAppUnseen) : localisation::LangString(31);
  if (bar_.panelText(0) != label) bar_.setPanelText(0, label);
  const QString hint = hidden ? ForegroundHiddenText() : QString();
  if (bar_.panel(0)->toolTip() != hint) {
    bar_.panel(0)->setToolTip(hint);
    bar_.panel(0)->setAccessibleDescription(hint);
  }
}

QString WorkingTimeStatus::UserName() const { return store::UserName(user_.text()); }

}  // namespace tracker
