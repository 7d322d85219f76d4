#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class DesktopPictures;

// What the tracker needs of the operating system, behind one interface. Each OS has its
// backend; the fake lets a test say what is in front and what runs.
class Desktop {
 public:
  struct Process {
    std::int64_t pid = 0;
    QString path;  // full path of the executable, or of the script an interpreter runs
  };
  struct Foreground {
    std::int64_t pid = 0;  // 0: no application in front
    QString title;         // the window's title, may be empty
    // When this window came to the front, where the desktop told it as it happened; the
    // switch is then counted from that moment instead of from the step that noticed it.
    std::optional<std::chrono::steady_clock::time_point> since = std::nullopt;
  };
  // Where the answers come from, by name, for the status ("x11", "sway", "none", …); empty
  // where the backend has a single way.
  struct SourceNames {
    QString foreground;
    QString idle;
    QString lock;
    // Why the window in front is not seen the way this desktop offers, in words; empty when
    // nothing is amiss.
    QString foregroundProblem;
    // The idle time is the desktop's, which a program that keeps the screen awake (a playing
    // video) holds back as input would.
    bool idleHonoursInhibitors = false;
  };
  enum class OpenResult { Ok, NotFound, Failed };
  virtual ~Desktop() = default;

  // The foreground application can be told at all (an X display is open, for instance).
  virtual bool CanSpy() const = 0;
  virtual Foreground ForegroundWindow() = 0;
  // Whether the last ForegroundWindow() could see the application in front at all. A Wayland
  // session shows its windows to no other program, and without a display nothing is seen:
  // the answer is then "no application" and says nothing about what the user does.
  virtual bool ForegroundVisible() const { return CanSpy(); }
  // The program in front at the last ForegroundWindow() where the desktop tells the
  // application but no process (a Wayland app id, resolved); empty otherwise.
  virtual QString ForegroundProgram() const { return {}; }
  // Every running process whose executable can be read; empty when the walk failed.
  virtual std::vector<Process> Processes() = 0;
  // The executable of one process; nothing when it cannot be read.
  virtual std::optional<QString> ProcessPath(std::int64_t pid) = 0;
  virtual std::int64_t OwnPid() const = 0;
  // Ends a process at once; false when that was not possible.
  virtual bool Terminate(std::int64_t pid) = 0;
  // The session's screen saver is on (the X server's saver state, or the desktop's screen
  // saver service).
  virtual bool ScreenSaverActive() = 0;
  // How long the user has not touched the keyboard or the mouse; nothing when the system
  // cannot tell.
  virtual std::optional<std::int64_t> IdleMilliseconds() = 0;
  // Screen-saver programs are installed where IsScreenSaverProgram looks for them; where none
  // are, no process needs to be looked at for one.
  virtual bool ScreenSaverProgramsInstalled() = 0;
  // A running program of this path is a screen saver (a saver module of the system's folder).
  virtual bool IsScreenSaverProgram(const QString& path) const = 0;

  // The name the user logged on with; empty when it cannot be told.
  virtual QString LogOnName() const = 0;
  // Starts a program or opens a document without waiting for it.
  virtual OpenResult ShellOpen(const QString& path) = 0;
  virtual void Beep() = 0;
  // Starting with the session (the Run value on Windows, an autostart entry of the desktop
  // here). Throws core::Error with the system's reason when it cannot be written or removed;
  // removing what is not there is no error.
  virtual void SetAutostart(bool on, const QString& executable) = 0;
  virtual bool Autostart() const = 0;
  // Calls `onEnd` once, from the event loop, when the session ends the program (logging out,
  // shutting down, an interrupt): the program then saves as on Close and ends.
  virtual void WatchSessionEnd(std::function<void()> onEnd) = 0;
  // Calls `onLost` when the connection to the display breaks and the toolkit is about to end
  // the program on the spot. It runs right there, before the end: it may write files, but
  // must not touch a window.
  virtual void WatchDisplayLost(std::function<void()> onLost) = 0;
  // The edges of the whole desktop that panels and docks keep for themselves, each as its
  // window states it (_NET_WM_STRUT_PARTIAL: left, right, top, bottom widths, then the first
  // and last pixel of each along its edge), and the work area the window manager states, where
  // it states one. Toolkits do not always know them: a window manager that gives no work area
  // (i3) leaves the whole screen "available", bar and all.
  struct ReservedEdges {
    QSize desktop;
    std::vector<std::array<int, 12>> struts;
    std::optional<QRect> workArea;
  };
  virtual ReservedEdges Reserved() { return {}; }
  // Where the window manager has the native window `window` of ours that is on the screen: its
  // outer rectangle, the manager's frame included, in device pixels of the whole desktop.
  // Nothing where it cannot be asked. Toolkits learn of moves from the manager's notes, which
  // not every manager sends.
  virtual std::optional<QRect> WindowFrame(quintptr window) {
    Q_UNUSED(window)
    return std::nullopt;
  }
  // Asks the window manager to move the native window `window` of ours so that its outer
  // rectangle starts at `topLeft` (device pixels of the whole desktop). True where the manager
  // had to be asked: one that places floating windows itself and takes no program's own move
  // (sway with Xwayland centres them); false where the toolkit's own move is the way.
  virtual bool MoveWindow(quintptr window, QPoint topLeft) {
    Q_UNUSED(window)
    Q_UNUSED(topLeft)
    return false;
  }
  virtual SourceNames Sources() const { return {}; }
  // The icons of programs and the pictures kept for windows, which only windows ask for
  // (platform/DesktopPictures.h); nothing where the backend has none.
  virtual DesktopPictures* Pictures() { return nullptr; }

  // A part the user must add to the desktop before the application in front can be seen
  // (GNOME's Shell extension). True once, when the tracker should say so: it stayed silent for
  // a while, outside a lock. Asked every second.
  virtual bool ForegroundHelperAdviceDue() { return false; }
  // Installs that part for this user alone and enables it. Running: it answers from now on;
  // LogInAgain: the desktop finds it only in the next session. Throws core::Error when it
  // cannot be done.
  enum class HelperInstall { Running, LogInAgain };
  virtual HelperInstall InstallForegroundHelper() { return HelperInstall::Running; }
  // The desktop's launcher offers the tracker (its desktop entry is installed): starting it
  // from there again brings the running tracker's window back.
  virtual bool LauncherOffersUs() const { return false; }
};

// The file name of a program of ours on this system ("hg2demo", "hg2demo.exe").
QString ProgramFileName(const QString& base);

// The form of a program's path under which two paths name the same program, as the system
// compares them: the path itself here; on Windows, case-blind and with either separator
// (C:\Windows\notepad.exe is c:/windows/NOTEPAD.EXE).
QString ProgramPathKey(const QString& path);

// Called before the toolkit starts. On a Wayland session that also has an X server
// (Xwayland), the program's windows use X, where they can be placed and snapped and the tray
// keeps its pictures; a platform the user named (QT_QPA_PLATFORM, -platform) is kept.
void PreferToolkitPlatform(int argc, char* argv[]);

// The backend of the system the program was built for.
std::unique_ptr<Desktop> CreateDesktop();

}  // namespace platform
