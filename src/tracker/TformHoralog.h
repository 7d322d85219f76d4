#pragma once

#include "core/Clock.h"
#include "core/SortedStrings.h"
#include "options/OptionSettings.h"
#include "options/TaskCatalogue.h"
#include "platform/Desktop.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountDownPanel.h"
#include "tracker/CountingModel.h"
#include "tracker/HeaderDrag.h"
#include "tracker/LanguageMenu.h"
#include "tracker/PauseModel.h"
#include "tracker/ReminderModel.h"
#include "tracker/TFormMessage.h"
#include "tracker/TformHoralogUi.h"
#include "tracker/TformInputStrings.h"
#include "tracker/TrackerHelp.h"
#include "tracker/TrackerMessages.h"
#include "tracker/TrackerTray.h"
#include "tracker/TrayFrames.h"
#include "tracker/WindowPlacer.h"
#include "tracker/WorkingTimeStatus.h"

#include "localisation/LexorLang.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <optional>
#include <vector>

namespace options {
class TformGlobal;
class TformOptions;
}  // namespace options

namespace statistics {
class TformStatistic;
}  // namespace statistics

namespace tracker {

class DesktopNotifications;

// The tracker's main window: a tiny frameless window in the lower right corner, or hidden in
// the tray, hosting the working-time service and the countdown service. Its components, under
// the names the program uses everywhere, are those of TformHoralogUi; the countdown is a panel
// of its own (pFormCountDown).
class TformHoralog : public QWidget, public TformHoralogUi {
  Q_OBJECT
 public:
  TformHoralog(platform::Desktop& desktop, const core::Clock& clock,
               options::OptionSettings& options, QString programFolder, QString dataFolder,
               QWidget* parent = nullptr);
  ~TformHoralog() override;

  void setVisible(bool visible) override;

  // Operations other windows use.
  void SelectService(int kind);
  void ApplyLanguageTexts();
  // The Languages menu: one item per language file, the stored language chosen again.
  void BuildLanguagesMenu() { languages_->Build(); }
  void LanguageItemClick(QAction* item) { languages_->Choose(item); }
  void UpdateTrayIcon();
  void BuildRestrictedList();
  void UpdateCountingControls();
  void LoadDay();
  // The user field's text as the name it counts for.
  QString UserName() const;

  // Event handlers, public so that the program's pieces and the tests can drive them.
  void FormActivate();
  void mnHideClick();
  void mnRestoreClick();
  void mnQuickDemoClick() { help_->mnQuickDemoClick(); }
  void TrayDoubleClick() { tray_->DoubleClick(); }
  void btStartClick();
  void imSelectUserClick();
  void popMainMenuPopup();
  void ShowMessagePopup(const QString& text);
  // Reminders and the ringing alarm also go to `notifications` (the desktop's by default),
  // whose Stop stops the ringing; the window owns it.
  void UseNotifications(DesktopNotifications* notifications);
  DesktopNotifications* notifications() const { return notifications_; }
  // Says once that the counted time is kept in the per-user folder, and why.
  void TellDataFolder(const QString& why) {
    messages_->TellDataFolder(why, programFolder_, dataFolder_);
  }
  bool CountDownActive() const { return pFormCountDown->model().CountDownActive(); }
  CountDownModel& countDown() { return pFormCountDown->model(); }
  TformInputStrings* formInputStrings;  // the choice of a user or of the countdown's comment
  options::TformOptions* formOptions;
  options::TformGlobal* formGlobal;  // what the options and the statistics share: icons, groups
  TFormMessage* FormMessage;         // the reminder's popup
  // The statistics window while it is open.
  statistics::TformStatistic* formStatistic = nullptr;
  void btStopClick();
  void btStatisticClick();
  // Half a second of counting, as the timer steps it.
  void TimerHoralogTimer();
  // The timer's step: every half second where the tray shows the animation or an away
  // pause waits for the first input, otherwise once a second (two halves at once).
  void TimerHoralogFired();
  // A forced save; false when it failed (the user was told).
  bool TrackAndSave(bool force);
  // Saves a running count as on Close and ends the program, without asking anything.
  void EndSession();

  CountingModel& counting() { return counting_; }
  PauseModel& pause() { return pause_; }
  // Plays a sound file of the options (one pair of quotes around the name is removed, a
  // missing file plays nothing); set by the owner of the sound player.
  std::function<void(const QString& file)> playSound;
  // The options dialog is open with changes not yet applied: reminders wait.
  std::function<bool()> optionsPending;
  // How errors are shown; a message box unless a test looks at them.
  std::function<void(const QString& message)> showError;
  ActiveTask& spy() { return spy_; }
  platform::Desktop& desktop() { return desktop_; }
  bool Counting() const { return counting_.Counting; }
  // Why the application in front is not known: the desktop does not show it to us.
  static QString ForegroundHiddenText() { return WorkingTimeStatus::ForegroundHiddenText(); }
  // The text a reminder shows: the designed one in the current language, the user's own as
  // written.
  static QString ReminderText(ReminderModel::Kind kind, const QString& message);
  const core::SortedStrings& users() const { return slUsers; }
  const options::TaskCatalogue& catalogue() const { return slTaskDesc; }
  const QString& programFolder() const { return programFolder_; }
  QSystemTrayIcon* trayIcon() const { return tray_->TrayIcon; }
  const TrayFrames& trayFrames() const { return tray_->frames(); }
  WindowPlacer& placer() { return *placer_; }
  HeaderDrag& headerDrag() { return *headerDrag_; }
  // The minimise button and the menu's Hide: hidden where the tray or the launcher brings the
  // window back, minimised elsewhere.
  void btMinimizeClick();
  // The tray menu as the window's own menu, at a point of the screen.
  void ShowWindowMenu(const QPoint& at);
  // Once, where the desktop hides the application in front until the user adds a part of
  // ours (GNOME's Shell extension): says so and offers to add it.
  void HelperAdviceCheck() { messages_->HelperAdviceCheck(); }
  // The advice's answer: installs and enables the part, and tells how that went.
  void InstallForegroundHelper() { messages_->InstallForegroundHelper(); }

  // The window's translator: the texts of its components in the chosen language.
  localisation::TLexorLang* LexorLang1 = nullptr;
  // Fields.
  QString StorePath;            // the store of counted time, hg20work.txt in the data folder
  bool FirstActivation = true;  // the first showing, which loads the day, is still to come
  QString RestrictedList;       // the programs that may not run, as the catalogue lists them

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void ConnectCountDown();
  void CreateMenus();
  void FormCreate();
  bool FormCloseQuery();
  void RestoreFormStorage();
  void SaveFormStorage(bool destroying);
  void CheckFirstRun();
  void edUserChange();
  void btSelectServiceClick();
  void btOptionsClick();
  // The statistics window's table shows what was just saved.
  void RepaintStatistic();
  // One message at a time: a new one takes the place of the one shown. `aboutSaving` marks
  // the failure of a save, which goes away by itself once a save succeeds.
  void ShowError(const QString& message, bool aboutSaving = false);
  // A save point that also tries once more the days an earlier save could not write; errors
  // are the caller's to show.
  std::optional<QString> SaveWhatCan();
  void NameFrames();
  // The user field's history offers the users the store knows.
  void RefreshUserHistory();
  void ShowStep(const CountingModel::Step& step);
  void ShowTrayHint() { status_->ShowTrayHint(); }
  // Says in the status bar and the tray hint that this desktop hides the application in
  // front, while it does.
  void ShowForegroundView() { status_->ShowForegroundView(); }
  void ReminderCheck();
  void PauseCheck(bool secondTick);
  void ShowPause() { status_->ShowPause(); }
  void FitStatusPanels();
  void TimerHoralogStep(int halves);
  // The timer's interval for what there is to show; the tray is looked for now and then.
  void PaceTimer();
  // What a tick changed on the display server leaves in one write.
  void SendShown();
  void SetTrayHint(const QString& hint);
  // The keyboard goes to the first control of the shown service when it was in the hidden one.
  void FocusShownService(QWidget* shown, QWidget* hidden);
  // Return in the user field's drop-down list chooses the name and starts nothing.
  bool UserListKey(QKeyEvent* event);

  platform::Desktop& desktop_;
  WindowPlacer* placer_;
  HeaderDrag* headerDrag_ = nullptr;
  const core::Clock& clock_;
  options::OptionSettings& options_;
  QString programFolder_;
  QString dataFolder_;
  options::TaskCatalogue slTaskDesc;  // the task catalogue: names, groups, restrictions
  core::SortedStrings slUsers;        // the users the store knows, and those typed since
  ActiveTask spy_;  // watches the application in front and the restricted programs
  CountingModel counting_;
  ReminderModel reminders_;
  PauseModel pause_;
  bool sessionEnding_ = false;
  // Where the user left the statistics window and the options dialog (outer top-left).
  std::optional<QPoint> statisticPlace_;
  std::optional<QPoint> optionsPlace_;
  TrackerMessages* messages_ = nullptr;
  TrackerTray* tray_ = nullptr;
  std::unique_ptr<WorkingTimeStatus> status_;
  LanguageMenu* languages_ = nullptr;
  TrackerHelp* help_ = nullptr;
  QString lastLoadError_;
  DesktopNotifications* notifications_ = nullptr;
  // texts of the numbered strings 25, 26, 28 and 29
  QString sHoralog_, sCountDown_, sStart_, sStop_;
};

}  // namespace tracker
