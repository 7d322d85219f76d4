#include "tracker/CountingModel.h"

#include "core/Durations.h"
#include "core/Error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace tracker {

CountingModel::CountingModel(const core::Clock& clock, options::TaskCatalogue& catalogue,
                             ActiveTask& spy, const options::OptionSettings& options,
                             QString dataFolder)
    : clock_(clock),
      catalogue_(catalogue),
      spy_(spy),
      options_(options),
      dataFolder_(std::move(dataFolder)) {}

QString CountingModel::cataloguePath() const {
  return QDir(dataFolder_).filePath(QString::fromLatin1(options::TaskCatalogue::kFileName));
}

void CountingModel::SetStorePath(const QString& path) { store_.emplace(path); }

double CountingModel::Since(std::chrono::steady_clock::time_point t) const {
  return std::chrono::duration<double>(clock_.Monotonic() - t).count() / 86400.0;
}

double CountingModel::DayTotal() const { return storedTotal_ + Since(countStart_); }

void CountingModel::LoadDay() {
  countStart_ = segmentStart_ = clock_.Monotonic();
  dayDate_ = clock_.Now().date();
  storedTotal_ = 0;
  currentTask_ = kUnknownTask;
  totalText_.clear();
  dayLoaded_ = false;
  if (user_.isEmpty() || !store_) return;
  const bool sameDay = user_ == loadedUser_ && dayDate_ == loadedDay_;
  if (const UnsavedDay* unsaved = FindUnsaved(user_, dayDate_)) {
    dayList_ = unsaved->entries;
    storedTotal_ = unsaved->total;
    dayStoreUnread_ = unsaved->storeUnread;
    if (!sameDay) unwritten_.clear();
  } else {
    dayStoreUnread_ = !QFileInfo::exists(store_->path());
    store::StoredDay day = store_->ReadDay(store::SectionName(user_, dayDate_));
    dayList_ = std::move(day.entries);
    storedTotal_ = day.total;
    // The same day loaded again (a new start after a stop or a pause): what the store could
    // not take of the total and of each application, fractions of a second, is still counted.
    if (user_ == carriedUser_ && dayDate_ == carriedDay_) {
      storedTotal_ += totalCarry_;
    } else {
      unwritten_.clear();
    }
  }
  loadedUser_ = user_;
  loadedDay_ = dayDate_;
  totalText_ = core::FormatDuration(storedTotal_);
  dayLoaded_ = true;
}

void CountingModel::Start() {
  LoadDay();
  startedAt_ = clock_.Monotonic();
  Counting = true;
  // An away stretch is never taken from before this start.
  dayBefore_.reset();
}

CountingModel::Step CountingModel::Stop() {
  Step step = TrackAndSave(true);
  Counting = false;
  return step;
}

namespace {

qsizetype IndexIn(const QStringList& list, const QString& task) {
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString& entry = list[i];
    const qsizetype eq = entry.lastIndexOf(u'=');
    if (QStringView(entry).left(eq < 0 ? entry.size() : eq).compare(task, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

}  // namespace

double CountingModel::TakeFrom(QStringList& list, const QString& first, double amount,
                               std::map<QString, double>* unwritten) {
  // The application in front lost the stretch; if the list holds less for it (another one came
  // to the front meanwhile), the rest comes from the entries written last.
  double left = amount;
  const qsizetype current = IndexIn(list, first);
  const auto takeFrom = [&](qsizetype index) {
    if (index < 0 || left <= 0) return;
    QString& entry = list[index];
    const qsizetype eq = entry.lastIndexOf(u'=');
    const QString name = entry.left(eq);
    if (name.compare(QStringLiteral("total"), Qt::CaseInsensitive) == 0) return;
    const QString folded = name.toCaseFolded();
    const double had = core::ParseDuration(entry.mid(eq + 1)).value_or(0) +
                       (unwritten ? (*unwritten)[folded] : 0.0);
    const double taken = std::min(had, left);
    const QString text = core::FormatDuration(had - taken);
    if (unwritten)
      (*unwritten)[folded] =
          std::max(0.0, had - taken - core::ParseDuration(text).value_or(had - taken));
    entry = name + u'=' + text;
    left -= taken;
  };
  takeFrom(current);
  for (qsizetype i = list.size() - 1; i >= 0 && left > 0; --i)
    if (i != current) takeFrom(i);
  return left;
}

double CountingModel::TakeBack(double days) {
  if (!Counting || days <= 0) return 0;
  const double today = std::min(days, Since(countStart_));
  // The running segment goes into the list first, so that the list holds all the time.
  RecordSegment(currentTask_);
  storedTotal_ -= today;
  TakeFrom(dayList_, currentTask_, today, &unwritten_);
  totalText_ = core::FormatDuration(DayTotal());
  double taken = today;
  // The rest of the stretch lay before midnight: the day before gives it back and is written
  // again.
  if (days > today && dayBefore_) {
    const double before = std::min(days - today, dayBefore_->counted);
    TakeFrom(dayBefore_->day.entries, dayBefore_->task, before, nullptr);
    dayBefore_->day.total = std::max(0.0, dayBefore_->day.total - before);
    dayBefore_->counted -= before;
    KeepUnsaved(dayBefore_->day);
    taken += before;
  }
  return taken;
}

CountingModel::Step CountingModel::Tick() {
  TickSeconds += 0.5;
  if (TickSeconds != std::floor(TickSeconds)) return {};
  return TrackAndSave(false);
}

qsizetype CountingModel::DayListIndex(const QString& task) const { return IndexIn(dayList_, task); }

void CountingModel::DescribeTask(const QString& task) {
  if (task == kUnknownTask || catalogue_.Contains(task)) return;
  catalogue_.Add(options::TaskCatalogue::NewEntry(task, spy_.ForegroundTitle().left(255)));
}

void CountingModel::RecordSegment(const QString& task,
                                  std::optional<std::chrono::steady_clock::time_point> end) {
  DescribeTask(task);
  const auto now = clock_.Monotonic();
  const auto until = std::clamp(end.value_or(now), segmentStart_, now);
  double segment = std::chrono::duration<double>(until - segmentStart_).count() / 86400.0;
  segmentStart_ = until;
  segment += unwritten_[currentTask_.toCaseFolded()];
  const qsizetype index = DayListIndex(currentTask_);
  if (index >= 0) {
    const QString& entry = dayList_[index];
    // A value that is no time is replaced by the new segment alone.
    if (const auto before = core::ParseDuration(entry.mid(entry.lastIndexOf(u'=') + 1)))
      segment += *before;
  }
  StoreEntry(index, currentTask_, segment);
  currentTask_ = task;
}

void CountingModel::StoreEntry(qsizetype index, const QString& task, double exact) {
  const QString text = core::FormatDuration(exact);
  unwritten_[task.toCaseFolded()] =
      std::max(0.0, exact - core::ParseDuration(text).value_or(exact));
  if (index >= 0)
    dayList_[index] = task + u'=' + text;
  else
    dayList_.push_back(task + u'=' + text);
}

CountingModel::Step CountingModel::TrackAndSave(bool force) {
  Step step;
  step.ran = true;
  if (user_.isEmpty()) return step;
  const double elapsed = Since(countStart_);
  QString task;
  if (Counting || PausedBySaver) task = options::TaskCatalogue::TaskKey(spy_.GetActiveTask());
  if (task.isEmpty()) task = kUnknownTask;
  const bool dayChanged = clock_.Today() != dayDate_;
  if (!Counting) {
    // "Today" is today also for a user who does not count: the new day is shown at midnight.
    if (dayChanged && dayDate_.isValid()) {
      step.dayTurned = true;
      TurnDay(step);
    }
    return step;
  }
  step.counted = true;

  if (dayChanged) force = true;
  // Reaching or passing the interval saves: counting started long after the program did is
  // saved periodically too.
  const bool saveDue =
      std::lround(TickSeconds) >= qint64(options_.Int(QStringLiteral("edSaveTime.Value"))) * 60;
  // The desktop may tell when the new application came to the front: the switch is counted
  // from then, not from this step, up to a second later.
  if (task != currentTask_) RecordSegment(task, spy_.ForegroundSince());
  // A save closes the segment since that switch too: the last save before the end may be the
  // very step that saw it.
  if (saveDue || force) RecordSegment(task);

  totalText_ = core::FormatDuration(elapsed + storedTotal_);
  step.totalText = totalText_;
  if (saveDue || force) {
    TickSeconds = 0;
    step.writeError = WriteDay(totalText_);
    step.saved = store_ && dayLoaded_ && !writeFailing_;
    step.totalText = totalText_;  // with what a store that came back held
  }
  if (dayChanged) {
    // An away stretch that goes on past midnight is taken back from this day too.
    dayBefore_ = DayBefore{{user_, dayDate_, dayList_, elapsed + storedTotal_, dayStoreUnread_},
                           currentTask_,
                           std::min(elapsed, Since(startedAt_))};
    TurnDay(step);
  }
  return step;
}

void CountingModel::TurnDay(Step& step) {
  try {
    LoadDay();
  } catch (const core::Error& e) {
    step.loadError = e.message();
  }
  step.totalText = totalText_;
}

CountingModel::UnsavedDay* CountingModel::FindUnsaved(const QString& user, const QDate& date) {
  for (UnsavedDay& day : unsaved_)
    if (day.date == date && day.user.compare(user, Qt::CaseInsensitive) == 0) return &day;
  return nullptr;
}

void CountingModel::KeepUnsaved(UnsavedDay day) {
  if (UnsavedDay* kept = FindUnsaved(day.user, day.date))
    *kept = std::move(day);
  else
    unsaved_.push_back(std::move(day));
}

std::optional<QString> CountingModel::WriteUnsaved() {
  if (!store_) return std::nullopt;
  QString firstError;
  try {
    catalogue_.Save(cataloguePath());
  } catch (const core::Error& e) {
    firstError = e.message();
  }
  // The days matter more than the catalogue: they are written even when the catalogue was not.
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    const bool current =
        dayLoaded_ && it->date == dayDate_ && it->user.compare(user_, Qt::CaseInsensitive) == 0;
    try {
      if (it->storeUnread) TakeInStoredDay(*it, current);
      store_->WriteDay(store::SectionName(it->user, it->date), core::FormatDuration(it->total),
                       it->entries);
    } catch (const core::Error& e) {
      if (firstError.isEmpty()) firstError = e.message();
      ++it;
      continue;
    }
    if (current) {
      dayStoreUnread_ = false;
      const QString total = core::FormatDuration(it->total);
      totalCarry_ =
          std::clamp(it->total - core::ParseDuration(total).value_or(it->total), 0.0, 1.0 / 86400);
      carriedUser_ = user_;
      carriedDay_ = dayDate_;
    }
    it = unsaved_.erase(it);
  }
  if (firstError.isEmpty()) return std::nullopt;
  return firstError;
}

void CountingModel::TakeInStoredDay(UnsavedDay& day, bool current) {
  // Still no file: what is written now is the whole day.
  if (!QFileInfo::exists(store_->path())) return;
  const store::StoredDay stored = store_->ReadDay(store::SectionName(day.user, day.date));
  for (const QString& entry : stored.entries) {
    const qsizetype eq = entry.lastIndexOf(u'=');
    const QString name = entry.left(eq);
    if (name.compare(QStringLiteral("total"), Qt::CaseInsensitive) == 0) continue;
    double value = core::ParseDuration(entry.mid(eq + 1)).value_or(0);
    const qsizetype index = IndexIn(day.entries, name);
    if (index >= 0) {
      const QString& ours = day.entries[index];
      value += core::ParseDuration(ours.mid(ours.lastIndexOf(u'=') + 1)).value_or(0);
      day.entries[index] = name + u'=' + core::FormatDuration(value);
    } else {
      day.entries.push_back(name + u'=' + core::FormatDuration(value));
    }
  }
  day.total += stored.total;
  day.storeUnread = false;
  if (current) {
    storedTotal_ += stored.total;
    dayList_ = day.entries;
    dayStoreUnread_ = false;
    totalText_ = core::FormatDuration(DayTotal());
  }
}

std::optional<QString> CountingModel::WriteDay(const QString& total) {
  if (!store_ || !dayLoaded_) return std::nullopt;
  // Until it is in the store, the day in memory is the one that counts: a new start, a pause
  // or another user's day must not read the older one from the file over it.
  carriedUser_.clear();
  // The total as shown, with the fraction of a second the text leaves out.
  const double exact = DayTotal();
  const double shown = core::ParseDuration(total).value_or(exact);
  KeepUnsaved({user_, dayDate_, dayList_, std::abs(exact - shown) < 1.0 / 86400 ? exact : shown,
               dayStoreUnread_});
  const std::optional<QString> error = WriteUnsaved();
  if (!error) {
    writeFailing_ = false;
    return std::nullopt;
  }
  if (writeFailing_) return std::nullopt;
  writeFailing_ = true;
  return error;
}

std::optional<QString> CountingModel::SaveUnsaved() {
  if (unsaved_.empty()) return std::nullopt;
  const std::optional<QString> error = WriteUnsaved();
  writeFailing_ = error.has_value();
  return error;
}

}  // namespace tracker
