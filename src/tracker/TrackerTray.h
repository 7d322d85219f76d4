#pragma once

#include "platform/Desktop.h"
#include "tracker/TrayFrames.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <vector>

namespace tracker {

// The main window's icon in the tray: the clock, turning while something is counted where the
// options ask for it; its hint; the window's menu on the right button; and on a double click
// what the menu's default item does (show or hide the window).
class TrackerTray : public QObject {
  Q_OBJECT
 public:
  TrackerTray(platform::Desktop& desktop, QMenu* menu, QWidget* window);

  const TrayFrames& frames() const { return *trayFrames_; }
  // The clock turns while `running`, where `animated` (the option) lets it.
  void Animate(bool animated, bool running);
  // The next picture of the turning clock, and sending it (with what else changed) in one write.
  void Step() { trayFrames_->Step(); }
  void Send() { trayFrames_->Send(); }
  void SetHint(const QString& hint);
  // The clock turns in a tray that shows it: whoever steps it steps every half second. Whether
  // the desktop has a tray is asked now and then, at once after LookAgain.
  bool Turning();
  void LookAgain() { stepsSinceTrayLooked_ = 0; }
  void DoubleClick();

  QSystemTrayIcon* TrayIcon;  // the icon ("RxTrayIcon"); its menu is the window's popMainMenu

 private:
  QMenu* menu_;
  std::vector<QIcon> trayAnimationFrames_;
  std::unique_ptr<TrayFrames> trayFrames_;  // what the tray shows: the animation, or the still icon
  bool trayAvailable_ = false;
  int stepsSinceTrayLooked_ = 0;
};

}  // namespace tracker
