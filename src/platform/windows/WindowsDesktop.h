#pragma once

#include "platform/Desktop.h"
#include "platform/DesktopPictures.h"

#include <QElapsedTimer>
#include <QHash>
#include <cstdint>
#include <memory>

namespace platform {

namespace windows {
class SessionWindow;
}

// Win32: the foreground window and its process, the idle time of the session's input, the
// screen saver and the lock of the session, a Toolhelp walk over the processes, the Run value
// of the registry for starting with Windows, the shell for documents and icons.
class WindowsDesktop : public Desktop, public DesktopPictures {
 public:
  WindowsDesktop();
  ~WindowsDesktop() override;

  bool CanSpy() const override { return true; }
  Foreground ForegroundWindow() override;
  std::vector<Process> Processes() override;
  std::optional<QString> ProcessPath(std::int64_t pid) override;
  std::int64_t OwnPid() const override;
  // Only a process of this user that still runs the program that the last walk saw, started
  // when the walk saw it start (so not one that took over its id meanwhile).
  bool Terminate(std::int64_t pid) override;
  bool ScreenSaverActive() override;
  std::optional<std::int64_t> IdleMilliseconds() override;
  // Any .scr in the system folder, looked for again every half minute.
  bool ScreenSaverProgramsInstalled() override;
  bool IsScreenSaverProgram(const QString& path) const override;
  QString LogOnName() const override;
  OpenResult ShellOpen(const QString& path) override;
  void Beep() override;
  void SetAutostart(bool on, const QString& executable) override;
  bool Autostart() const override;
  void WatchSessionEnd(std::function<void()> onEnd) override;
  void WatchDisplayLost(std::function<void()> onLost) override;
  DesktopPictures* Pictures() override { return this; }
  QIcon ApplicationIcon(const QString& path) const override;

  // HKEY_CURRENT_USER\<RunKey()>, value "Horalog": starting with Windows.
  static QString RunKey();

 private:
  QString systemDirectory_;
  QElapsedTimer saverProgramsChecked_;
  bool saverProgramsInstalled_ = false;
  std::unique_ptr<windows::SessionWindow> session_;
  // What the last walk saw: pid -> the program and when its process started.
  struct Seen {
    QString path;
    std::uint64_t created = 0;
  };
  QHash<std::int64_t, Seen> walked_;
};

}  // namespace platform
