#pragma once

#include "platform/Desktop.h"
#include "platform/DesktopPictures.h"

namespace platform {

// Win32: the foreground window and its process, a Toolhelp walk over the processes, the Run
// value of the registry for starting with Windows.
class WindowsDesktop : public Desktop, public DesktopPictures {
 public:
  WindowsDesktop();

  bool CanSpy() const override { return true; }
  Foreground ForegroundWindow() override;
  std::vector<Process> Processes() override;
  std::int64_t OwnPid() const override;
  bool Terminate(std::int64_t pid) override;
  bool ScreenSaverActive() override;
  bool IsScreenSaverProgram(const QString& path) const override;
  QString LogOnName() const override;
  OpenResult ShellOpen(const QString& path) override;
  void Beep() override;
  void SetAutostart(bool on, const QString& executable) override;
  bool Autostart() const override;
  QIcon ApplicationIcon(const QString& path) const override;
  void WatchSessionEnd(std::function<void()> onEnd) override;
  void WatchDisplayLost(std::function<void()> onLost) override;
  std::optional<std::int64_t> IdleMilliseconds() override;
  std::optional<QString> ProcessPath(std::int64_t pid) override;
  bool ScreenSaverProgramsInstalled() override { return true; }
  DesktopPictures* Pictures() override { return this; }

 private:
  QString systemDirectory_;
};

}  // namespace platform
