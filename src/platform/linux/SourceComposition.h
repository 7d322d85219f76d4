#pragma once

#include "platform/linux/Sources.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The sources made for a session, each under the name SessionSources gives it. One object may
// answer more than one question (X's screen saver tells the idle time and the lock), hence the
// shared ownership.
struct ChosenSources {
  QString foregroundName = QStringLiteral("none");
  std::shared_ptr<ForegroundSource> foreground;  // nothing: the window in front is not seen
  // Takes the place of `foreground` when that gives up; nothing: no other.
  QString fallbackName = QStringLiteral("none");
  std::shared_ptr<ForegroundSource> fallback;
  // X's own view of the window in front, asked for an X client whose pid the foreground source
  // does not know; nothing without X.
  std::shared_ptr<ForegroundSource> xClients;
  // Why the source that this desktop calls for is not used; empty when nothing is amiss.
  QString foregroundProblem;
  QString idleName = QStringLiteral("none");
  std::shared_ptr<IdleSource> idle;
  QString lockName;
  std::vector<std::shared_ptr<LockSource>> locks;  // asked in this order
};

// The answers of the chosen sources, put together: a window whose source tells no process is
// known by its app id (or, for an X client, by what X tells of it); a source that gives up
// leaves its place to the fallback and says why.
class SourceComposition {
 public:
  // The program that stands for an app id; empty where none does.
  using AppIdTask = std::function<QString(const QString& appId)>;
  SourceComposition(ChosenSources chosen, AppIdTask appIdTask);
  ~SourceComposition();
  SourceComposition(const SourceComposition&) = delete;
  SourceComposition& operator=(const SourceComposition&) = delete;

  // There is a source of the window in front at all.
  bool CanSpy() const { return foreground_ != nullptr; }
  // The window in front: pid, title and since. A window whose source tells no process has
  // pid 0, and ForegroundProgram() tells its program where the app id names one.
  FrontWindow Foreground();
  // The last Foreground() saw the application in front.
  bool ForegroundVisible() const;
  QString ForegroundProgram() const { return program_; }
  // See ForegroundSource::FrontStamp, of the window in front as X knows it.
  std::uint64_t FrontStamp(std::int64_t pid) const;
  // The advice about the foreground source's helper is due now (true once); `locked` as
  // ForegroundSource::HelperAdviceDue.
  bool HelperAdviceDue(const std::function<bool()>& locked);

  std::optional<std::int64_t> IdleMilliseconds() const;
  bool IdleHonoursInhibitors() const;
  // Any of the lock sources says locked.
  bool Locked();

  QString ForegroundName() const { return foregroundName_; }
  QString IdleName() const { return chosen_.idleName; }
  QString LockName() const { return chosen_.lockName; }
  QString ForegroundProblem() const { return chosen_.foregroundProblem; }

 private:
  void GiveUp(const QString& why);

  ChosenSources chosen_;
  AppIdTask appIdTask_;
  std::shared_ptr<ForegroundSource> foreground_;
  QString foregroundName_;
  // A source that gave up, deleted at the next question (not inside its own call).
  std::shared_ptr<ForegroundSource> retired_;
  QString program_;
  bool hidden_ = false;
};

}  // namespace platform
