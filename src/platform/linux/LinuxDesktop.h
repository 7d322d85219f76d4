#pragma once

#include "platform/Desktop.h"
#include "platform/DesktopPictures.h"
#include "platform/linux/proc/ProcessTable.h"

#include <QDateTime>
#include <QHash>
#include <cstdint>
#include <memory>

namespace platform {

class AppIdTasks;
class SourceComposition;
class WaylandConnection;
class X11Connection;
class X11Placement;

// Linux desktops, X11 and Wayland: at start the session is looked at and a source picked for
// each question (the window in front, the idle time, the lock), each one told its answers by
// events; the per-second questions read what they were last told (see SourceList.cpp for the
// sources, SourceComposition for how their answers are put together). A process's path is the
// target of /proc/PID/exe.
class LinuxDesktop : public Desktop, public DesktopPictures {
 public:
  LinuxDesktop();
  ~LinuxDesktop() override;

  bool CanSpy() const override;
  Foreground ForegroundWindow() override;
  bool ForegroundVisible() const override;
  std::vector<Process> Processes() override;
  std::int64_t OwnPid() const override;
  // Only a process of this user, in every user id, that still runs the program the last walk
  // saw; the signal goes through a pidfd, so a process that took over the pid meanwhile gets
  // none.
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
  bool ScreenSaverProgramsInstalled() override;
  std::unique_ptr<WindowPictures> KeepPictures(quintptr window,
                                               std::vector<QImage> pictures) override;
  ReservedEdges Reserved() override;
  std::optional<QRect> WindowFrame(quintptr window) override;
  bool MoveWindow(quintptr window, QPoint topLeft) override;
  SourceNames Sources() const override;
  QString ForegroundProgram() const override;
  bool ForegroundHelperAdviceDue() override;
  HelperInstall InstallForegroundHelper() override;
  bool LauncherOffersUs() const override;
  DesktopPictures* Pictures() override { return this; }

  // ~/.config/autostart/horalog.desktop
  static QString AutostartFile();

 private:
  // The connections that the sources share: they go after the sources.
  std::unique_ptr<X11Connection> x_;
  std::unique_ptr<WaylandConnection> wayland_;
  // One source per question, as SessionSources chose them.
  std::unique_ptr<SourceComposition> sources_;
  std::unique_ptr<X11Placement> placement_;  // nothing without X
  ProcessTable processes_;
  // The task of a Wayland app id, worked out when the id comes to the front.
  QString AppIdTask(const QString& appId);
  std::unique_ptr<AppIdTasks> appIdTasks_;
  // The program of the process behind the window in front, read while that window was known:
  // it cannot change while the window stays, for a program that starts another one loses its
  // connection to the display and with it its windows.
  std::int64_t foregroundPathPid_ = 0;
  std::uint64_t foregroundPathStamp_ = 0;
  QString foregroundPath_;
  bool saverProgramsInstalled_ = false;
  QDateTime saverProgramsChecked_;
  // Program path -> the icon named by the desktop entry that starts it; read once.
  const QHash<QString, QString>& IconIndex() const;
  mutable std::unique_ptr<QHash<QString, QString>> iconIndex_;
};

}  // namespace platform
