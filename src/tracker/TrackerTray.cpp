#include "tracker/TrackerTray.h"

#include "tracker/Glyphs.h"

namespace tracker {

TrackerTray::TrackerTray(platform::Desktop& desktop, QMenu* menu, QWidget* window)
    : QObject(window), menu_(menu) {
  const QIcon still = tracker::TrayIcon();
  TrayIcon = new QSystemTrayIcon(still, window);
  TrayIcon->setObjectName(QStringLiteral("RxTrayIcon"));
  TrayIcon->setContextMenu(menu_);
  SetHint(QStringLiteral("Horalog 2.0"));
  connect(TrayIcon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) DoubleClick();
          });
  // Drawn once: the animation shows the same eight pictures over and over.
  trayAnimationFrames_ = TrayAnimation();
  trayFrames_ = std::make_unique<TrayFrames>(*TrayIcon, desktop, still);
}

void TrackerTray::Animate(bool animated, bool running) {
  if (animated)
    trayFrames_->SetFrames(trayAnimationFrames_);
  else
    trayFrames_->SetFrames({});
  trayFrames_->Animate(running);
}

void TrackerTray::SetHint(const QString& hint) {
  if (TrayIcon->toolTip() != hint) TrayIcon->setToolTip(hint);
}

bool TrackerTray::Turning() {
  if (stepsSinceTrayLooked_-- <= 0) {
    trayAvailable_ = QSystemTrayIcon::isSystemTrayAvailable();
    stepsSinceTrayLooked_ = 60;
  }
  return trayAvailable_ && TrayIcon->isVisible() && trayFrames_->animating();
}

void TrackerTray::DoubleClick() {
  for (QAction* a : menu_->actions()) {
    if (a == menu_->defaultAction() && a->isEnabled()) {
      a->trigger();
      return;
    }
  }
}

}  // namespace tracker
