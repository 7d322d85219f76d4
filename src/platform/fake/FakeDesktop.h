#pragma once

#include "platform/Desktop.h"

#include <QRect>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>

namespace platform {

// A desktop that a test scripts: what is in front, which processes run, what the shell was
// asked to open.
class FakeDesktop : public Desktop {
 public:
  bool canSpy = true;
  bool foregroundVisible = true;  // false: a desktop that hides the window in front
  Foreground foreground;
  std::vector<Process> processes;
  std::int64_t ownPid = 1;
  bool screenSaver = false;
  bool saverProgramsInstalled = true;
  int walks = 0;  // calls of Processes()
  std::optional<std::int64_t> idleMs = 0;
  QString logOnName = QStringLiteral("tester");
  QStringList opened;                      // every ShellOpen call, in order
  OpenResult openResult = OpenResult::Ok;  // what ShellOpen answers
  std::vector<std::int64_t> terminated;
  bool terminateFails = false;
  int beeps = 0;
  bool autostart = false;
  QString autostartExecutable;
  bool autostartFails = false;  // SetAutostart throws
  SourceNames sources;
  QString foregroundProgram;     // a desktop that tells the program in front but no process
  bool helperAdviceDue = false;  // answered once, then false
  HelperInstall helperInstall = HelperInstall::LogInAgain;
  QString helperInstallError;  // InstallForegroundHelper throws this when set
  int helperInstalls = 0;
  bool launcherOffersUs = false;

  bool CanSpy() const override { return canSpy; }
  Foreground ForegroundWindow() override { return foreground; }
  SourceNames Sources() const override { return sources; }
  QString ForegroundProgram() const override { return foregroundProgram; }
  bool ForegroundHelperAdviceDue() override { return std::exchange(helperAdviceDue, false); }
  HelperInstall InstallForegroundHelper() override;
  bool LauncherOffersUs() const override { return launcherOffersUs; }
  bool ForegroundVisible() const override { return canSpy && foregroundVisible; }
  std::vector<Process> Processes() override {
    ++walks;
    return processes;
  }
  std::optional<QString> ProcessPath(std::int64_t pid) override {
    for (const Process& p : processes)
      if (p.pid == pid) return p.path;
    return std::nullopt;
  }
  bool ScreenSaverProgramsInstalled() override { return saverProgramsInstalled; }
  std::int64_t OwnPid() const override { return ownPid; }
  bool Terminate(std::int64_t pid) override;
  bool ScreenSaverActive() override { return screenSaver; }
  std::optional<std::int64_t> IdleMilliseconds() override { return idleMs; }
  bool IsScreenSaverProgram(const QString& path) const override {
    return path.startsWith(QStringLiteral("/usr/libexec/xscreensaver/"));
  }
  QString LogOnName() const override { return logOnName; }
  OpenResult ShellOpen(const QString& path) override;
  void Beep() override { ++beeps; }
  void SetAutostart(bool on, const QString& executable) override;
  bool Autostart() const override { return autostart; }
  void WatchSessionEnd(std::function<void()> onEnd) override { sessionEnd = std::move(onEnd); }
  void WatchDisplayLost(std::function<void()> onLost) override { displayLost = std::move(onLost); }
  std::function<void()> sessionEnd;   // a test calls it to end the session
  std::function<void()> displayLost;  // a test calls it to lose the display

  ReservedEdges reserved;  // what Reserved answers
  ReservedEdges Reserved() override { return reserved; }
  std::map<quintptr, QRect> windowFrames;  // what WindowFrame answers, by native window
  std::optional<QRect> WindowFrame(quintptr window) override {
    const auto it = windowFrames.find(window);
    return it == windowFrames.end() ? std::nullopt : std::optional<QRect>(it->second);
  }
};

}  // namespace platform
