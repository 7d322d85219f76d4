#pragma once

#include "core/Clock.h"
#include "platform/Desktop.h"
#include "tracker/CountDownPanel.h"
#include "tracker/StatusPanels.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace tracker {

// The main window's components and menus, as a form designer would lay them out: made by
// SetupUi, wired and driven by the window (TformHoralog). They keep the names the program uses
// everywhere, also as object names, which the language files and the form translator rely on.
struct TformHoralogUi {
  // Makes every component below `form`, and the menus; `desktop` and `clock` are the
  // countdown's.
  void SetupUi(QWidget* form, platform::Desktop& desktop, const core::Clock& clock);

  QFrame* pForm;                 // the raised grey face that fills the window
  QFrame* pHeader;               // the teal header; dragging it moves the window
  QToolButton* btSelectService;  // opens popSelectService, the choice of the service shown
  QLabel* lServiceCaption;       // the shown service's name, in the header
  QToolButton* btMinimize;       // hides the window to the tray (minimises it where none is)
  QToolButton* btClose;          // ends the program
  // The working-time service.
  QFrame* pFormHoralog;       // its panel
  QLineEdit* edUser;          // the user whose time is counted
  QToolButton* imSelectUser;  // opens the choice of a known user
  QToolButton* btStart;       // starts counting
  QToolButton* btStop;        // stops counting, and ends a pause for good
  QToolButton* btStatistic;   // opens the statistics window
  QToolButton* btOptions;     // opens the options dialog
  StatusPanels* StatusBar1;   // "Today:" (or why counting pauses) and the day's total
  // The countdown service.
  CountDownPanel* pFormCountDown;
  // Takes the keyboard while counting, so that typing changes no user; paints nothing.
  QPushButton* Button1;
  QLineEdit* edLang;  // holds the chosen language file's name; never shown

  // The tray's menu, which is also the window's own (right button, the Menu key).
  QMenu* popMainMenu;
  QAction* mnRestore;  // shows the window
  QAction* mnHide;     // hides the window to the tray
  QMenu* Horalog1;     // the working-time service's submenu
  QAction* mnStart;
  QAction* mnStop;
  QAction* mnStatistic;
  QAction* mnOptions;
  QMenu* CountDown1;  // the countdown service's submenu
  QAction* mnCountDownStart;
  QAction* mnCountDownStop;
  // Shows the countdown's panel to set its time; its caption says the time set.
  QAction* mnCountDownTime;
  QMenu* Help1;
  QAction* HelpContents1;
  QAction* mnQuickDemo;  // runs the demo program
  QMenu* mnLanguages;    // one item per language file, then Info
  QAction* mnLexorInfo;  // tells about the language files
  QAction* mnClose;      // ends the program
  // The header's choice of the service shown: working time or countdown.
  QMenu* popSelectService;
  QAction* mnServiceHoralog;
  QAction* mnServiceCountDown;

  // Steps the counting: every half second, or every second when nothing shows half seconds.
  QTimer* TimerHoralog;
};

}  // namespace tracker
