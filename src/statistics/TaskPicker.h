#pragma once

#include "core/SortedStrings.h"
#include "statistics/StatisticControls.h"
#include "statistics/TaskTree.h"

#include <QIcon>
#include <QLabel>
#include <QList>
#include <QTreeWidget>
#include <QWidget>
#include <vector>

namespace statistics {

// The task key of a tree's selected node, and what it shows; empty without a selection.
QString SelectedTaskKey(const QTreeWidget* tree, const core::SortedStrings& slTaskSortedGroup);
QString SelectedTaskText(const QTreeWidget* tree);

// One line of the task row: a caption, an edit that drops down the task tree, and the total
// of the chosen selection. The window has two: the task and the task it is compared with.
class TaskPicker : public QWidget {
 public:
  // The names that the language files know the parts by.
  struct Names {
    const char* caption;
    const char* tree;
    const char* edit;
    const char* total;
  };
  TaskPicker(const Names& names, const QString& caption, const QString& hint, QWidget* parent);

  // Fills the tree with `nodes` (their pictures from `images`) and selects its first node.
  void Fill(const std::vector<TaskNode>& nodes, const QList<QIcon>& images, bool pictures);
  QString SelectedKey(const core::SortedStrings& slTaskSortedGroup) const {
    return SelectedTaskKey(tree, slTaskSortedGroup);
  }
  QString SelectedText() const { return SelectedTaskText(tree); }
  // The edit shows the selected node again.
  void ShowSelection() { edit->setText(SelectedText()); }
  // The fixed nodes' texts, the drop-down's hint and the names screen readers say, in the
  // current language.
  void ApplyLanguageTexts();
  // The names of the drop-down button that may be told apart from the other picker's.
  void NameDropDown() { edit->SetDropDownName(caption->toolTip()); }

  // The caption (lSelectTask, lTaskCompare).
  QLabel* caption;
  // The task tree that drops down (TreeViewTask1, TreeViewTask2).
  QTreeWidget* tree;
  // The edit that shows the chosen node (cbTask1, cbTask2).
  ComboTreeEdit* edit;
  // The selection's total over the period (lTotal, lTotal2).
  QLabel* total;
};

}  // namespace statistics
