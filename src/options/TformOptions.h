#pragma once

#include "options/OptionSettings.h"
#include "options/SoundPlayer.h"
#include "options/TaskCatalogue.h"
#include "options/TaskGridModel.h"
#include "platform/Desktop.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace localisation {
class TLexorLang;
}

namespace options {

class LinkLabel;
class TformGlobal;

// An edit for a sound file name with a button that opens the file dialog.
class FileNameEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit FileNameEdit(QWidget* parent = nullptr);
  QToolButton* btFind;
  // The text for a file chosen in the dialog: quoted when the name has a blank.
  static QString ChosenText(const QString& file);
  // Where the file dialog opens: the folder of the file the edit names (quoted or not) when
  // that folder exists, else the user's music folder or home.
  QString StartFolder() const;
  // The browse button's hint in the current language.
  void ApplyLanguageTexts();
  // Replaces the dialog in tests; returns the chosen file, empty when cancelled.
  std::function<QString(QWidget*)> chooseFile;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Browse();
};

// The options dialog: every setting of the program, on four pages. Its controls are edited
// copies of the applied settings (OptionSettings), which the rest of the program reads; Apply
// stores the controls there and writes them, Cancel gives the controls back their applied
// values.
class TformOptions : public QDialog {
  Q_OBJECT
 public:
  TformOptions(OptionSettings& settings, TaskCatalogue& catalogue, QString cataloguePath,
               platform::Desktop& desktop, TformGlobal& global,
               std::unique_ptr<SoundPlayer> player = nullptr, QWidget* parent = nullptr);
  ~TformOptions() override;

  // Set by the statistics window before it opens the dialog: start on the task list, once.
  bool OpenAtTaskList = false;
  // Set by every Apply; the statistics window clears it before it opens the dialog.
  bool Applied = false;
  // The main window's pushes at Apply.
  std::function<void()> onUpdateTrayIcon;
  std::function<void()> onBuildRestrictedList;
  // The program that starts with the session; the running one unless a test says otherwise.
  QString executablePath;
  // Tells the user what failed; a message box unless a test replaces it.
  std::function<void(const QString&)> showError;

  // Shows the dialog modally at the task list and tells whether anything was applied (the
  // statistics window's "Customize tasks").
  bool CustomizeTasks();

  // The user is changing settings and has not applied them: the reminders wait meanwhile.
  bool EditingSettings() const { return isVisible() && btApply->isEnabled(); }

  SoundPlayer& player() { return *player_; }
  void PlaySoundFile(const QString& setting);
  void StopSound();
  QString GetGroupName(int group) const;
  TaskGridModel& taskGrid() { return *grid_; }
  quint32 GroupMask() const;

  // Event handlers, public so that the program and the tests can drive them.
  // Returns false when a step failed; the user was told and the dialog stays open.
  bool btApplyClick();
  void btOKClick();
  void btCancelClick();
  // Cancel and Esc.
  void reject() override;
  void btLexorInfoClick();
  void ShowPage(int index);
  // Fetches again every text that code sets (grid titles, group names, captions, accessible
  // names) after the translator has given the controls the chosen language's texts, and lets
  // the layouts grow to the new texts.
  void ApplyLanguageTexts();
  // Fits the dialog into a screen's work area, at most the size its pages need. The first time it
  // is centred; later it stays where it was, moved only as far as it takes to be whole in the area.
  void FitToScreen(const QRect& area);

  // Components, under the names the program uses.
  QLabel* RxGradientCaption;
  QListWidget* ListView;
  QStackedWidget* Notebook;
  QPushButton* btOK;
  QPushButton* btCancel;
  QPushButton* btApply;
  QLabel* StatusPanel0;
  QLabel* StatusPanel1;
  // "Horalog"
  QCheckBox* cbAutoStart;
  QCheckBox* cbAutoStartTimer;
  QCheckBox* cbAutoHide;
  QCheckBox* cbPauseScreenSaver;
  QCheckBox* cbPauseIdle;
  QSpinBox* edPauseIdle;
  FileNameEdit* edPlayScreenSaverActivate;
  QToolButton* btPlayScreenSaver;
  QToolButton* btStopScreenSaver;
  QSpinBox* edSaveTime;
  QCheckBox* cbShowIcons;
  QCheckBox* cbAnimatedIcon;
  QLabel* imAnimIcon;
  QLabel* imIcon;
  QCheckBox* cbSpy;
  // "Health Alarm"
  QCheckBox* cbRemindEvery;
  QSpinBox* edRemindEvery;
  QLineEdit* edRemindEveryMessage;
  FileNameEdit* edRemindEverySound;
  QToolButton* btPlay;
  QToolButton* btStop;
  QCheckBox* cbRemindDone;
  QSpinBox* edRemindDone;
  QCheckBox* cbRemindDoneAgain;
  QSpinBox* edRemindDoneAgain;
  QLineEdit* edRemindDoneMessage;
  FileNameEdit* edRemindDoneSound;
  QToolButton* btPlay1;
  QToolButton* btStop1;
  // "Task List"
  QTableView* grTasks;
  QToolButton* cbSelectGroup;
  QTreeWidget* GroupList;
  QListWidget* lvGroupList;
  QPushButton* btEditGroupList;
  int GroupRow = -1;
  quint32 GroupFilter = 0;
  // "About"
  QLabel* imLogo;
  QLabel* lVersion;
  LinkLabel* lEmail;
  LinkLabel* lUrl;
  LinkLabel* lUrl2;
  QLabel* lLexorThanks;
  QPushButton* btLexorInfo;
  localisation::TLexorLang* LexorLang1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePages();
  QWidget* CreateGeneralPage();
  QWidget* CreateShedulePage();
  QWidget* CreateTaskListPage();
  QWidget* CreateAboutPage();
  void ConnectChanges();
  // Controls := applied settings, and the other way round.
  void LoadControls();
  void StoreControls();
  void SettingChanged();
  void UpdateEnabling();
  void UpdateAnimPreview();
  void cbAnimatedIconClick();
  void FormShow();
  void FillGroupList();
  void FillTaskGrid();
  void SaveTaskGrid();
  void GroupFilterChanged();
  void TaskCellSelected(const QModelIndex& current);
  void OpenGroupList();
  // Esc or a click outside: the chooser goes with nothing chosen.
  void CloseGroupList();
  // The task names are read whole at the dialog's size; the paths take the rest.
  void FitTaskColumns();
  void GroupChosen(QTreeWidgetItem* item);
  void ShowError(const QString& message);

  OptionSettings& settings_;
  TaskCatalogue& catalogue_;
  QString cataloguePath_;
  platform::Desktop& desktop_;
  TformGlobal& global_;
  std::unique_ptr<SoundPlayer> player_;
  TaskGridModel* grid_;
  QScrollArea* pagesScroll_ = nullptr;
  QSize designedSize_{679, 388};
  // Shown before: it comes back where the user last saw it.
  bool placed_ = false;
  QTimer* animTimer_;
  int animFrame_ = 0;
  bool loading_ = false;
  // The designed reminder messages as the edits show them in the current language.
  void RememberShownDefaults();
  std::vector<std::pair<QString, QString>> shownDefaults_;
};

}  // namespace options
