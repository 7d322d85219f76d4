#pragma once

#include "demo/DemoAddresses.h"
#include "demo/DemoTour.h"

#include <QLabel>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;

namespace demo {

// A picture or a text that opens an address when clicked, or when Enter or Space is pressed
// while it has the focus.
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// A picture that runs through its frames while it is visible.
class AnimatedPicture : public QLabel {
  Q_OBJECT
 public:
  AnimatedPicture(std::vector<QPixmap> frames, int intervalMs, QWidget* parent = nullptr);
  // Back to the first frame, and on from there.
  void Restart();
  int frame() const { return frame_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Step();
  std::vector<QPixmap> frames_;
  QTimer* timer_;
  int frame_ = 0;
};

// The tour: eleven pages about the tracker, stepped through with Previous and Next.
class TformMain : public QWidget {
  Q_OBJECT
 public:
  // Opens an address with the desktop's default action; tests put their own in.
  using OpenAddress = std::function<bool(const QUrl&)>;

  explicit TformMain(const DemoAddresses& addresses, OpenAddress open = {},
                     QWidget* parent = nullptr);

  const DemoTour& tour() const { return tour_; }

  void btPrevClick();
  void btNextClick();
  void btCloseClick();
  // A second start of the demo shows this one instead: back from the task bar, on top.
  void BringToFront();

  QLabel* lPage;
  QPushButton* btPrev;
  QPushButton* btNext;
  QPushButton* btClose;
  QStackedWidget* Notebook;

  LinkLabel* lHomePage;
  LinkLabel* lHomePage2;
  LinkLabel* lLanguagePage;
  LinkLabel* imLexorLogo;

  // The live copy of the options on the last page.
  QGroupBox* gbOptions;
  QCheckBox* cbAutoStart;
  QCheckBox* cbAutoHide;
  QCheckBox* cbPauseScreenSaver;
  QCheckBox* cbShowIcons;
  QCheckBox* cbAnimatedIcon;
  AnimatedPicture* imAnimIcon;
  QLabel* imIcon;
  QCheckBox* cbRemindEvery;
  QSpinBox* edRemindEvery;
  QCheckBox* cbRemindDone;
  QSpinBox* edRemindDone;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void NotebookPageChanged(int index);
  void OpenLink(const QString& address);
  void cbAnimatedIconClick();
  void cbRemindEveryClick();
  void cbRemindDoneClick();

  QWidget* Page0();
  QWidget* Page1();
  QWidget* Page2();
  QWidget* Page3();
  QWidget* Page4();
  QWidget* Page5();
  QWidget* Page6();
  QWidget* Page7();
  QWidget* Page8();
  QWidget* Page9();
  QWidget* Page10();
  QWidget* LiveOptions(QWidget* parent);

  DemoAddresses addresses_;
  OpenAddress open_;
  DemoTour tour_;
  bool centred_ = false;
};

}  // namespace demo
