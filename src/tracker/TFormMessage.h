#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tracker {

class WindowPlacer;

// A message near the tray that does not stop anything: counting and timers go on while it is
// shown. A second message replaces the first.
class TFormMessage : public QWidget {
  Q_OBJECT
 public:
  explicit TFormMessage(QWidget* parent = nullptr);

  // `caption` is the service name and the time; the popup shows flush right above the task
  // bar of the work area `area`, its frame counted.
  void ShowMessage(const QString& text, const QString& caption, const QRect& area);

  // Puts the popup into the work area; without one it is placed by its own size alone.
  WindowPlacer* placer = nullptr;

  QLabel* lMessage;
  QLabel* lMessTest;
  QPushButton* btOK;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tracker
