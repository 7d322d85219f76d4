#pragma once

#include "options/OptionsPage.h"
#include "options/TaskCatalogue.h"
#include "options/TaskGridModel.h"

#include <functional>

class QCheckBox;
class QListWidget;
class QModelIndex;
class QPushButton;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace options {

class TformGlobal;

// The controls of the "Task List" page, under the names the program uses.
struct TaskListControls {
  QTableView* grTasks = nullptr;           // the task grid: group, application, task name
  QToolButton* cbSelectGroup = nullptr;    // the drop-down button in the current group cell
  QTreeWidget* GroupList = nullptr;        // the group chooser it opens, a pop-up
  QListWidget* lvGroupList = nullptr;      // the group filter: the groups whose tasks show
  QPushButton* btEditGroupList = nullptr;  // takes the keyboard to the group filter
};

// The "Task List" page: the catalogue of tasks in a grid whose names and groups the user edits,
// a group chooser for the group cells, and the group filter. The grid is filled from the
// catalogue at each opening and written back to it at Apply.
class OptionsTaskPage : public OptionsPage, public TaskListControls {
  Q_OBJECT
 public:
  // `showIcons` is the box that tells whether application icons are shown.
  OptionsTaskPage(TaskCatalogue& catalogue, QString cataloguePath, TformGlobal& global,
                  QCheckBox* showIcons, QWidget* parent = nullptr);

  // Applies every page of the dialog; false when a step failed and the user was told.
  std::function<bool()> apply;

  // The row whose group the chooser edits; -1 before a group cell was current.
  int GroupRow = -1;
  // The groups the filter showed when the grid was last filled, a bit per group.
  quint32 GroupFilter = 0;

  TaskGridModel& grid() { return *grid_; }
  // The groups checked in the filter, a bit per group; every group before the filter is filled.
  quint32 GroupMask() const;
  // A group's name as the chooser shows it; empty for no group.
  QString GetGroupName(int group) const;

  // The steps of an opening: every group shown, the grid filled from the catalogue and sorted,
  // the first task current.
  void Opening();
  // Writes the grid to the catalogue and its file; a core::Error when that fails.
  void SaveTasks();
  void ApplyLanguageTexts() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillGroupList();
  void FillTaskGrid();
  void GroupFilterChanged();
  void TaskCellSelected(const QModelIndex& current);
  void OpenGroupList();
  // Esc or a click outside: the chooser goes with nothing chosen.
  void CloseGroupList();
  // The task names are read whole at the dialog's size; the paths take the rest.
  void FitTaskColumns();
  void GroupChosen(QTreeWidgetItem* item);

  TaskCatalogue& catalogue_;
  QString cataloguePath_;
  TformGlobal& global_;
  QCheckBox* showIcons_;
  TaskGridModel* grid_;
};

}  // namespace options
