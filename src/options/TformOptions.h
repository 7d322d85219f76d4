#pragma once

#include "options/OptionSettings.h"
#include "options/OptionsAboutPage.h"
#include "options/OptionsHealthPage.h"
#include "options/OptionsHoralogPage.h"
#include "options/OptionsTaskPage.h"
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
#include <array>
#include <functional>
#include <memory>

namespace localisation {
class TLexorLang;
}

namespace options {

class LinkLabel;
class TformGlobal;

// The options dialog: every setting of the program, on four pages. Its controls are edited
// copies of the applied settings (OptionSettings), which the rest of the program reads; Apply
// stores the controls there and writes them, Cancel gives the controls back their applied
// values. The pages' controls are the dialog's too, under the names the program uses.
class TformOptions : public QDialog,
                     public HoralogControls,
                     public HealthControls,
                     public TaskListControls,
                     public AboutControls {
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
  QString GetGroupName(int group) const { return taskPage_->GetGroupName(group); }
  TaskGridModel& taskGrid() { return taskPage_->grid(); }
  quint32 GroupMask() const { return taskPage_->GroupMask(); }
  // The task row whose group the chooser edits, and the groups shown: see OptionsTaskPage.
  int GroupRow() const { return taskPage_->GroupRow; }
  quint32 GroupFilter() const { return taskPage_->GroupFilter; }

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
  QLabel* RxGradientCaption;  // the caption in white on a blue gradient above the pages
  QListWidget* ListView;      // the page list on the left, an icon with a caption per page
  QStackedWidget* Notebook;   // the pages, one shown at a time
  QPushButton* btOK;
  QPushButton* btCancel;
  QPushButton* btApply;
  QLabel* StatusPanel0;                  // the status bar: the page shown ...
  QLabel* StatusPanel1;                  // ... and the hint of the control under the mouse
  localisation::TLexorLang* LexorLang1;  // the translator of the dialog's texts

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void CreatePages(TaskCatalogue& catalogue, QString cataloguePath);
  // Controls := applied settings, and the other way round.
  void LoadControls();
  void StoreControls();
  void SettingChanged();
  void FormShow();
  void ShowError(const QString& message);

  OptionSettings& settings_;
  platform::Desktop& desktop_;
  TformGlobal& global_;
  std::unique_ptr<SoundPlayer> player_;
  OptionsHoralogPage* horalogPage_ = nullptr;
  OptionsHealthPage* healthPage_ = nullptr;
  OptionsTaskPage* taskPage_ = nullptr;
  OptionsAboutPage* aboutPage_ = nullptr;
  // The four in the order of the page list.
  std::array<OptionsPage*, 4> pages_{};
  QScrollArea* pagesScroll_ = nullptr;
  QSize designedSize_{679, 388};
  // Shown before: it comes back where the user last saw it.
  bool placed_ = false;
};

}  // namespace options
