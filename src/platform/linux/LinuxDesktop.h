#pragma once

#include "platform/Desktop.h"
#include "platform/DesktopPictures.h"
#include "platform/linux/SessionSources.h"
#include "platform/linux/gnome/GnomeExtension.h"
#include "platform/linux/proc/LockerProcess.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

class SessionLock;
class AppIdTasks;
struct X11Connection;
class WaylandConnection;
class WaylandIdle;
class WlrToplevels;
class SwayForeground;
class HyprlandForeground;
class KWinForeground;
class GnomeForeground;
class MutterIdle;

// Linux desktops, X11 and Wayland: at start the session is looked at and a source picked for
// each question (the window in front, the idle time, the lock), each one told its answers by
// events; the per-second questions read what they were last told. A process's path is the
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
  QString ForegroundProgram() const override { return foregroundProgram_; }
  bool ForegroundHelperAdviceDue() override;
  HelperInstall InstallForegroundHelper() override;
  bool LauncherOffersUs() const override;
  DesktopPictures* Pictures() override { return this; }

  // ~/.config/autostart/horalog.desktop
  static QString AutostartFile();

 private:
  std::unique_ptr<X11Connection> x_;
  void ConnectX();
  // The sources this session was given; the Wayland connection goes after what uses it.
  linux_session::SourceChoice sources_;
  std::unique_ptr<WaylandConnection> wayland_;
  std::unique_ptr<WaylandIdle> waylandIdle_;
  std::unique_ptr<WlrToplevels> wlr_;
  std::unique_ptr<SwayForeground> sway_;
  std::unique_ptr<HyprlandForeground> hyprland_;
  std::unique_ptr<KWinForeground> kwin_;
  std::unique_ptr<GnomeForeground> gnome_;
  std::unique_ptr<MutterIdle> mutterIdle_;
  // When the advice about GNOME's extension is due; made with the GNOME source.
  std::unique_ptr<gnome::AdviceTimer> gnomeAdvice_;
  LockerProcess locker_;
  void PickSources();
  // The task of a Wayland app id, worked out when the id comes to the front.
  QString AppIdTask(const QString& appId);
  std::unique_ptr<AppIdTasks> appIdTasks_;
  QString foregroundProgram_;
  // Why the source for the window in front that this desktop calls for is not used.
  QString foregroundProblem_;
  // What the walk learnt of each process, by pid: the inode of its /proc entry (a new process
  // with the same pid gets a new one), its executable link as read and as text, and the
  // program it runs (for an interpreter its script, read once per process and executable).
  struct Known {
    std::uint64_t inode = 0;
    bool unreadable = false;  // kernel threads, other users' processes
    QByteArray link;
    QString path;
    bool interpreter = false;
    QString program;  // empty until worked out
    bool seen = false;
  };
  std::unordered_map<std::int64_t, Known> known_;
  // A Wayland session: its own windows are hidden from X, so "no active window" means that
  // one of them is in front.
  bool waylandSession_ = false;
  bool foregroundHidden_ = false;
  // The program of the process behind the window in front, read while that window was known:
  // it cannot change while the window stays, for a program that starts another one loses its
  // connection to the display and with it its windows.
  std::int64_t foregroundPathPid_ = 0;
  std::uint64_t foregroundPathAsked_ = 0;
  QString foregroundPath_;
  // What is in front on X, asked of the X server only after it said that it changed.
  Foreground X11Foreground();
  // Asks the X server what is in front; `hidden` as ForegroundVisible tells it.
  Foreground AskForeground(bool& hidden);
  // Reads the link of `pid` (its /proc entry named `name`) into `known`; false when it cannot
  // be read.
  bool ReadLink(const char* name, Known& known);
  // Fills in known.program for the process of /proc entry `name`, whose link was read.
  void ReadProgram(const char* name, Known& known);
  // The process of /proc entry `name` is this user's in all its user ids (real, effective,
  // saved): another user's process is never ended, also when the tracker may.
  bool OwnedByUser(const char* name);
  int procFd_ = -1;
  bool saverProgramsInstalled_ = false;
  QDateTime saverProgramsChecked_;
  // logind's lock and the desktop's screen saver service, as they last said.
  std::unique_ptr<SessionLock> sessionLock_;
  // Program path -> the icon named by the desktop entry that starts it; read once.
  const QHash<QString, QString>& IconIndex() const;
  mutable std::unique_ptr<QHash<QString, QString>> iconIndex_;
};

}  // namespace platform
