#include "statistics/TaskPicker.h"

#include "statistics/StatisticWidgets.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace statistics {

namespace {

// The kind of a task tree node (TaskNode::Kind), beside its key data.
constexpr int kNodeKindRole = Qt::UserRole + 1;

TaskNode::Kind NodeKind(const QTreeWidgetItem* item) {
  const QVariant kind = item->data(0, kNodeKindRole);
  if (!kind.isValid()) return item->parent() ? TaskNode::Kind::Task : TaskNode::Kind::Group;
  return TaskNode::Kind(kind.toInt());
}

}  // namespace

TaskPicker::TaskPicker(const Names& names, const QString& caption, const QString& hint,
                       QWidget* parent)
    : QWidget(parent) {
  this->caption = NavyLabel(this, names.caption, caption);
  this->caption->setToolTip(hint);
  tree = Named(new QTreeWidget, names.tree);
  edit = Named(new ComboTreeEdit(this, tree), names.edit);
  edit->setAccessibleName(caption);
  this->caption->setBuddy(edit);
  total = Named(new QLabel(this), names.total);
  edit->setFixedSize(200, 21);
  // As high as its edit, as a row of a grid with the edit in it would be.
  setMaximumHeight(21);
  // The same spacing as the grid of the task row, whose column this line fills.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(this->caption);
  // Centred as in a grid cell, where the fixed height does not keep the line from growing.
  row->addWidget(edit);
  row->addWidget(total, 1);
}

void TaskPicker::Fill(const std::vector<TaskNode>& nodes, const QList<QIcon>& images,
                      bool pictures) {
  const QSignalBlocker block(tree);
  tree->clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(nodes.size());
  QList<QTreeWidgetItem*> roots;
  for (const TaskNode& node : nodes) {
    QTreeWidgetItem* parent = node.parent >= 0 ? items[size_t(node.parent)] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.data);
    item->setData(0, kNodeKindRole, int(node.kind));
    if (node.picture >= 0 && node.picture < images.size()) item->setIcon(0, images[node.picture]);
    if (!parent) roots.push_back(item);
    items.push_back(item);
  }
  tree->addTopLevelItems(roots);
  tree->expandAll();
  // Nodes with and without a picture get the same height.
  tree->setUniformRowHeights(true);
  // Without pictures the tree has no room for them either.
  tree->setIconSize(pictures ? QSize(16, 16) : QSize(0, 0));
  if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
}

QString SelectedTaskKey(const QTreeWidget* tree, const core::SortedStrings& slTaskSortedGroup) {
  const QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
  if (!item) return {};
  return TaskNodeKey(NodeKeyText(NodeKind(item), item->text(0)), item->parent() != nullptr,
                     item->data(0, Qt::UserRole).toInt(), slTaskSortedGroup);
}

QString SelectedTaskText(const QTreeWidget* tree) {
  const QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
  return item ? item->text(0) : QString();
}

void TaskPicker::ApplyLanguageTexts() {
  edit->ApplyLanguageTexts();
  {
    const QSignalBlocker block(tree);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = tree->topLevelItem(i);
      const TaskNode::Kind kind = NodeKind(item);
      if (kind == TaskNode::Kind::Total || kind == TaskNode::Kind::None)
        item->setText(0, NodeText(kind));
    }
  }
  ShowSelection();
  caption->setAccessibleName(caption->text());
  edit->setAccessibleName(caption->text());
}

}  // namespace statistics
