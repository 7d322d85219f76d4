#pragma once

#include "core/Clock.h"
#include "options/OptionSettings.h"
#include "options/TaskCatalogue.h"
#include "store/StatisticsStore.h"
#include "tracker/ActiveTask.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace tracker {

// The counting of one user's working time: the day loaded from the store, the task in front,
// the per-second step that moves time from task to task, and the save points.
//
// Elapsed times come from the monotonic clock, so neither a daylight-saving change nor a night
// in standby counts as work; the calendar only names the day and tells midnight.
class CountingModel {
 public:
  static inline const QString kUnknownTask = QStringLiteral("unknown_task");

  CountingModel(const core::Clock& clock, options::TaskCatalogue& catalogue, ActiveTask& spy,
                const options::OptionSettings& options, QString dataFolder);

  const QString& dataFolder() const { return dataFolder_; }
  QString cataloguePath() const;
  // No store is known until the first activation names it; until then nothing is read.
  void SetStorePath(const QString& path);
  const std::optional<store::StatisticsStore>& store() const { return store_; }

  const QString& user() const { return user_; }
  void SetUser(const QString& user) { user_ = user; }

  // What the window shows and does after a step.
  struct Step {
    bool ran = false;                   // the per-second step ran
    bool counted = false;               // counting is on: the total below is current
    QString totalText;                  // the day's total for the status bar
    std::optional<QString> writeError;  // the first failure of a run of failed saves
    std::optional<QString> loadError;   // the new day could not be loaded at midnight
    bool saved = false;
    bool dayTurned = false;  // midnight passed while stopped: the total is the new day's
  };

  // One tick of the 500 ms timer; every second tick runs the per-second step.
  Step Tick();
  // Tracking, display and saving; `force` makes this a save point.
  Step TrackAndSave(bool force);

  // Starts the day anew from the store, or from memory when its last write failed: what was
  // counted and not yet written is no less true than the file. Throws core::Error when the
  // stored day cannot be read; the day is then not loaded and nothing is written into it.
  void LoadDay();
  // Loads the day and counts from now on. Throws core::Error as LoadDay, and then does not count.
  void Start();
  // A save point, then counting is off.
  Step Stop();
  // Takes the last `days` of counting back, as time that was no work (the user was away): the
  // total and the applications that were in front lose it. A stretch that began before
  // midnight is taken from both days; the day before is written again at the next save
  // point. Never more than what was counted since the last start. Returns what was taken back.
  double TakeBack(double days);

  double TickSeconds = 0;
  bool Counting = false;
  bool PausedBySaver = false;

  bool dayLoaded() const { return dayLoaded_; }
  QDate dayDate() const { return dayDate_; }
  double storedTotal() const { return storedTotal_; }
  const QStringList& dayList() const { return dayList_; }
  const QString& currentTask() const { return currentTask_; }
  // The day's total: what the store held when the day was loaded and what was counted since.
  double DayTotal() const;
  const QString& totalText() const { return totalText_; }

  // Saves the catalogue, then the day's section with `total`. Returns the message to show when
  // this is the first failure of a run of failures; later failures of the run stay quiet and
  // the next success ends the run. The day stays in memory either way.
  std::optional<QString> WriteDay(const QString& total);
  bool writeFailing() const { return writeFailing_; }
  // Days counted and not yet in the store, because writing them failed.
  bool HasUnsaved() const { return !unsaved_.empty(); }
  // Tries once more to write the days that are not in the store yet. Returns the reason when
  // some are still not written.
  std::optional<QString> SaveUnsaved();

 private:
  // A day whose last write failed, or that must be written again, as it stands in memory.
  struct UnsavedDay {
    QString user;
    QDate date;
    QStringList entries;
    double total = 0;  // exact, as it was when the day was put here
    // The store's file was not there when the day was loaded (a drive not mounted yet): the
    // file may hold time of this day by the time it is written, which is added, not lost.
    bool storeUnread = false;
  };
  // The day counted until midnight, for an away stretch that began before it.
  struct DayBefore {
    UnsavedDay day;
    QString task;    // the application in front at midnight
    double counted;  // counted on that day since the last start
  };

  // Ends the running segment at `end` (now when not given, never before the segment began
  // nor after now) and starts one for `task` there.
  void RecordSegment(const QString& task,
                     std::optional<std::chrono::steady_clock::time_point> end = {});
  // The new day after midnight: loaded into the step, or the reason it could not be.
  void TurnDay(Step& step);
  // Writes `exact` days as the whole seconds of the entry at `index` (-1: a new entry at the
  // end) and keeps the rest of a second for the task's next segment.
  void StoreEntry(qsizetype index, const QString& task, double exact);
  void DescribeTask(const QString& task);
  qsizetype DayListIndex(const QString& task) const;
  double Since(std::chrono::steady_clock::time_point t) const;
  // Takes up to `amount` from the entries of `list`, first from `first`, then from the
  // entries written last; "total" is left alone. Returns what could not be taken.
  static double TakeFrom(QStringList& list, const QString& first, double amount,
                         std::map<QString, double>* unwritten);
  // Keeps a day to be written (replacing an older copy of the same day).
  void KeepUnsaved(UnsavedDay day);
  UnsavedDay* FindUnsaved(const QString& user, const QDate& date);
  // Writes the catalogue and every unsaved day; returns the first failure's reason.
  std::optional<QString> WriteUnsaved();
  // Adds to a day loaded without its store what the store holds of it now.
  void TakeInStoredDay(UnsavedDay& day, bool current);

  const core::Clock& clock_;
  options::TaskCatalogue& catalogue_;
  ActiveTask& spy_;
  const options::OptionSettings& options_;
  QString dataFolder_;
  std::optional<store::StatisticsStore> store_;
  QString user_;
  QDate dayDate_;
  std::chrono::steady_clock::time_point countStart_{};
  std::chrono::steady_clock::time_point segmentStart_{};
  std::chrono::steady_clock::time_point startedAt_{};
  QString currentTask_ = kUnknownTask;
  double storedTotal_ = 0;
  QStringList dayList_;
  // The store keeps whole seconds; what a segment had beyond them waits here, per task, for
  // the next segment of the same task, so that the tasks of a day add up to its total.
  std::map<QString, double> unwritten_;
  // The same for the day's total, with the day it belongs to.
  double totalCarry_ = 0;
  QString carriedUser_;
  QDate carriedDay_;
  QString totalText_;
  bool dayLoaded_ = false;
  bool dayStoreUnread_ = false;  // see UnsavedDay::storeUnread
  bool writeFailing_ = false;
  std::vector<UnsavedDay> unsaved_;  // oldest first
  std::optional<DayBefore> dayBefore_;
  // The day loaded last, whose fractions of a second unwritten_ holds.
  QString loadedUser_;
  QDate loadedDay_;
};

}  // namespace tracker
