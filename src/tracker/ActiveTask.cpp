#include "tracker/ActiveTask.h"

#include "options/TaskCatalogue.h"

namespace tracker {

ActiveTask::ActiveTask(platform::Desktop& desktop)
    : desktop_(desktop),
      spyAvailable_(desktop.CanSpy()),
      foregroundVisible_(desktop.ForegroundVisible()) {}

void ActiveTask::SetRestrictedList(const QString& list) {
  restrictedList_ = list;
  restricted_.clear();
  for (const QString& path : list.split(u';', Qt::SkipEmptyParts))
    restricted_.insert(platform::ProgramPathKey(path));
  kinds_.clear();
}

ActiveTask::Kind ActiveTask::KindOf(const QString& path) {
  // The same few hundred paths come by every second: what each one is, is worked out once.
  const auto it = kinds_.constFind(path);
  if (it != kinds_.cend()) return *it;
  if (kinds_.size() > 4096) kinds_.clear();  // a machine that starts ever new programs
  Kind kind;
  kind.saver = desktop_.IsScreenSaverProgram(path);
  // The path as the system compares it: on Linux two paths that differ in case are two
  // programs, on Windows one.
  kind.restricted =
      !restricted_.isEmpty() &&
      restricted_.contains(platform::ProgramPathKey(options::TaskCatalogue::TaskKey(path)));
  kinds_.insert(path, kind);
  return kind;
}

QString ActiveTask::GetActiveTask() {
  if (SaverSearch != 0) SaverSearch = -1;
  if (!spyAvailable_) {
    foregroundVisible_ = false;
    return {};
  }
  foreground_ = desktop_.ForegroundWindow();
  foregroundVisible_ = desktop_.ForegroundVisible();
  if (!foregroundVisible_) foregroundPath_.clear();
  // A desktop that tells the program but no process; with neither, nothing is in front (an
  // empty desktop, the last window closed) and the time is nobody's, not the last program's.
  if (foregroundVisible_ && foreground_.pid == 0) foregroundPath_ = desktop_.ForegroundProgram();
  // The walk over all processes is for restricted programs and screen-saver programs; with
  // neither to look for, the foreground's own process is all there is to read, and a second
  // costs the same however many processes run.
  const bool searchSaver = SaverSearch != 0 && desktop_.ScreenSaverProgramsInstalled();
  if (restricted_.isEmpty() && !searchSaver) {
    if (foreground_.pid != 0) {
      if (const auto path = desktop_.ProcessPath(foreground_.pid)) foregroundPath_ = *path;
    }
    if (SaverSearch != 0 && desktop_.ScreenSaverActive()) SaverSearch = 1;
    return foregroundPath_;
  }
  const std::vector<platform::Desktop::Process> processes = desktop_.Processes();
  if (processes.empty()) return {};  // the walk failed
  const std::int64_t self = desktop_.OwnPid();
  for (const platform::Desktop::Process& p : processes) {
    if (foreground_.pid != 0 && p.pid == foreground_.pid) foregroundPath_ = p.path;
    if (!searchSaver && restricted_.isEmpty()) continue;
    const Kind kind = KindOf(p.path);
    if (searchSaver && kind.saver) SaverSearch = 1;
    if (kind.restricted && p.pid != self) {
      desktop_.Terminate(p.pid);  // a failure is tried again at the next walk
    }
  }
  if (SaverSearch != 0 && desktop_.ScreenSaverActive()) SaverSearch = 1;
  return foregroundPath_;
}

}  // namespace tracker
