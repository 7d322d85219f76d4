#include "options/OptionsTaskPage.h"

#include "localisation/LangString.h"
#include "options/OptionControls.h"
#include "options/OptionsStrings.h"
#include "options/TformGlobal.h"
#include "widgets/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace options {

using localisation::LangString;
using widgets::Named;

namespace {

// A group's name as the user reads it, in the current language.
QString GroupCaption(int group) { return LangString(kStrGroupNames + group); }

// Paints the group column as the group's picture only, and the application column with the
// application's icon before the path while icons are shown.
class TaskGridDelegate : public QStyledItemDelegate {
 public:
  TaskGridDelegate(TformGlobal& global, QCheckBox* showIcons, QObject* parent)
      : QStyledItemDelegate(parent), global_(global), showIcons_(showIcons) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == TaskGridModel::kGroupColumn) {
      bool ok = false;
      const int group = index.data().toString().trimmed().toInt(&ok);
      option->text.clear();
      if (ok && group >= 0 && group < global_.ilGroups.size()) {
        option->icon = global_.ilGroups.at(group);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
      }
    } else if (index.column() == TaskGridModel::kApplicationColumn && showIcons_->isChecked()) {
      const QIcon icon = global_.AppIcon(index.data(Qt::EditRole).toString());
      if (!icon.isNull()) {
        option->icon = icon;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
      }
    }
  }

 private:
  TformGlobal& global_;
  QCheckBox* showIcons_;
};

}  // namespace

OptionsTaskPage::OptionsTaskPage(TaskCatalogue& catalogue, QString cataloguePath,
                                 TformGlobal& global, QCheckBox* showIcons, QWidget* parent)
    : OptionsPage("TaskList", parent),
      catalogue_(catalogue),
      cataloguePath_(std::move(cataloguePath)),
      global_(global),
      showIcons_(showIcons) {
  grid_ = new TaskGridModel(this);
  auto* page = this;
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = Named(new QGroupBox(QStringLiteral("Task List"), page), "gbTaskList");
  outer->addWidget(box, 1);
  auto* v = new QVBoxLayout(box);
  grTasks = Named(new QTableView(box), "grTasks");
  grTasks->setModel(grid_);
  grTasks->setItemDelegate(new TaskGridDelegate(global_, showIcons_, grTasks));
  grTasks->verticalHeader()->hide();
  grTasks->verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
  grTasks->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grTasks->horizontalHeader()->setSectionsClickable(true);
  grTasks->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  grTasks->setSelectionMode(QAbstractItemView::SingleSelection);
  grTasks->setSelectionBehavior(QAbstractItemView::SelectItems);
  grTasks->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grTasks->setIconSize(QSize(16, 16));
  grTasks->setAccessibleName(QStringLiteral("Task List"));
  grid_->SetTitles({LangString(102), LangString(103), LangString(104)});
  // The designed widths, wider where the title would not fit.
  const QFontMetrics titles(grTasks->horizontalHeader()->font());
  grTasks->setColumnWidth(0, std::max(34, titles.horizontalAdvance(LangString(102)) + 16));
  grTasks->setColumnWidth(1, 267);
  grTasks->setColumnWidth(2, 158);
  grTasks->horizontalHeader()->setStretchLastSection(true);
  // The titles show by which column and in which direction the rows are sorted.
  grTasks->horizontalHeader()->setSortIndicatorShown(true);
  grTasks->horizontalHeader()->setSortIndicator(grid_->sortColumn(), grid_->sortOrder());
  connect(grid_, &QAbstractItemModel::layoutChanged, this, [this] {
    grTasks->horizontalHeader()->setSortIndicator(grid_->sortColumn(), grid_->sortOrder());
  });
  v->addWidget(grTasks);
  grTasks->installEventFilter(this);
  grTasks->viewport()->installEventFilter(this);
  connect(grTasks->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { grid_->TitleClicked(column, false); });
  connect(grTasks->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& at) {
            const int column = grTasks->horizontalHeader()->logicalIndexAt(at);
            if (column >= 0) grid_->TitleClicked(column, true);
          });
  connect(grTasks->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { TaskCellSelected(current); });
  connect(grid_, &TaskGridModel::edited, this, &OptionsPage::changed);

  cbSelectGroup = Named(new QToolButton(grTasks->viewport()), "cbSelectGroup");
  cbSelectGroup->setArrowType(Qt::DownArrow);
  cbSelectGroup->setFocusPolicy(Qt::NoFocus);
  Hint(cbSelectGroup, LangString(102), true);
  cbSelectGroup->hide();
  connect(cbSelectGroup, &QToolButton::clicked, this, &OptionsTaskPage::OpenGroupList);

  GroupList = Named(new QTreeWidget(this), "GroupList");
  GroupList->setWindowFlags(Qt::Popup);
  GroupList->setHeaderHidden(true);
  GroupList->setRootIsDecorated(false);
  GroupList->setIconSize(QSize(16, 16));
  GroupList->setAccessibleName(LangString(102));
  for (int group : kGroupOrder) {
    auto* item = new QTreeWidgetItem(GroupList, {GroupCaption(group)});
    item->setIcon(0, global_.ilGroups.value(group));
    item->setData(0, Qt::UserRole, group);
  }
  GroupList->setFixedSize(
      GroupList->fontMetrics().horizontalAdvance(QStringLiteral(".Restricted")) + 60,
      7 * (std::max(18, fontMetrics().height() + 4)) + 6);
  GroupList->hide();
  GroupList->installEventFilter(this);
  connect(GroupList, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { GroupChosen(item); });
  connect(GroupList, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { GroupChosen(item); });

  auto* filterBox = Named(new QGroupBox(QStringLiteral("Group List"), page), "gbGroupList");
  outer->addWidget(filterBox);
  auto* h = new QHBoxLayout(filterBox);
  lvGroupList = Named(new QListWidget(filterBox), "lvGroupList");
  lvGroupList->setViewMode(QListView::ListMode);
  lvGroupList->setFlow(QListView::LeftToRight);
  lvGroupList->setWrapping(true);
  lvGroupList->setIconSize(QSize(16, 16));
  lvGroupList->setAccessibleName(QStringLiteral("Group List"));
  lvGroupList->setFixedHeight(2 * (std::max(18, fontMetrics().height() + 6)) + 8);
  h->addWidget(lvGroupList, 1);
  btEditGroupList = Named(new QPushButton(QStringLiteral("Edit"), filterBox), "btEditGroupList");
  h->addWidget(btEditGroupList, 0, Qt::AlignTop);
  connect(lvGroupList, &QListWidget::itemChanged, this, &OptionsTaskPage::GroupFilterChanged);
  // The groups are fixed: the button takes the keyboard to the filter, where Space checks and
  // unchecks a group.
  connect(btEditGroupList, &QPushButton::clicked, this, [this] {
    lvGroupList->setFocus();
    if (!lvGroupList->currentItem() && lvGroupList->count() > 0) lvGroupList->setCurrentRow(0);
  });
}

void OptionsTaskPage::Opening() {
  FillGroupList();
  if (showIcons_->isChecked()) global_.LoadAppIcons(catalogue_);

  // The steps of an activation. They run once per opening: coming back from the information
  // window must not throw away what the user changed and has not applied yet.
  GroupRow = -1;
  cbSelectGroup->hide();
  GroupList->hide();
  grid_->SetTitles({LangString(102), LangString(103), LangString(104)});
  FillTaskGrid();
  grid_->Sort(TaskGridModel::kNameColumn, grid_->sortOrder());
  FitTaskColumns();
  if (grid_->rowCount() > 0) grTasks->setCurrentIndex(grid_->index(0, 1));
}

void OptionsTaskPage::ApplyLanguageTexts() {
  OptionsPage::ApplyLanguageTexts();
  if (auto* box = findChild<QGroupBox*>(QStringLiteral("gbTaskList")))
    grTasks->setAccessibleName(box->title());
  if (auto* box = findChild<QGroupBox*>(QStringLiteral("gbGroupList")))
    lvGroupList->setAccessibleName(box->title());

  // The groups: the drop-down tree, and the filter made from it (its checks stay).
  const QString group = LangString(kStrGroupTitle);
  Hint(cbSelectGroup, group, true);
  GroupList->setAccessibleName(group);
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = GroupList->topLevelItem(i);
    node->setText(0, GroupCaption(node->data(0, Qt::UserRole).toInt()));
    if (QListWidgetItem* item = lvGroupList->item(i)) {
      const QSignalBlocker block(lvGroupList);
      item->setText(node->text(0));
    }
  }
  int groupWidth = 0;
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i)
    groupWidth =
        std::max(groupWidth,
                 GroupList->fontMetrics().horizontalAdvance(GroupList->topLevelItem(i)->text(0)));
  GroupList->setFixedWidth(std::max(groupWidth, GroupList->fontMetrics().horizontalAdvance(
                                                    QStringLiteral(".Restricted"))) +
                           60);

  // The grid's titles; the group column is as wide as its title.
  grid_->SetTitles({group, LangString(kStrApplicationTitle), LangString(kStrTaskTitle)});
  const QFontMetrics titles(grTasks->horizontalHeader()->font());
  grTasks->setColumnWidth(TaskGridModel::kGroupColumn,
                          std::max(34, titles.horizontalAdvance(group) + 16));
}

bool OptionsTaskPage::eventFilter(QObject* watched, QEvent* event) {
  // An item view does not close itself as a pop-up: without this it would keep the pointer
  // grab until a group is picked.
  if (watched == GroupList && GroupList->isVisible()) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4 ||
          (key->key() == Qt::Key_Up && (key->modifiers() & Qt::AltModifier))) {
        CloseGroupList();
        return true;
      }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!GroupList->rect().contains(mouse->position().toPoint())) {
        CloseGroupList();
        return true;
      }
    }
  }
  if (watched == grTasks->viewport() && event->type() == QEvent::Resize) FitTaskColumns();
  if (watched == grTasks && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = grTasks->currentIndex();
    const bool opens = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
                       (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    if (current.isValid() && current.column() == TaskGridModel::kGroupColumn && opens) {
      OpenGroupList();
      return true;
    }
    // Esc in a group cell with its chooser shown ends that edit, as it does in a name cell:
    // it must not reach the dialog, which would close and drop every other change.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
        cbSelectGroup->isVisible()) {
      cbSelectGroup->hide();
      return true;
    }
  }
  return OptionsPage::eventFilter(watched, event);
}

void OptionsTaskPage::SaveTasks() {
  grid_->ClearModified();
  grid_->SaveTo(catalogue_);
  catalogue_.Save(cataloguePath_);
}

void OptionsTaskPage::FillTaskGrid() { grid_->Fill(catalogue_, GroupMask()); }

void OptionsTaskPage::FillGroupList() {
  const QSignalBlocker block(lvGroupList);
  lvGroupList->clear();
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* node = GroupList->topLevelItem(i);
    auto* item = new QListWidgetItem(node->icon(0), node->text(0), lvGroupList);
    item->setData(Qt::UserRole, node->data(0, Qt::UserRole));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  GroupFilter = GroupMask();
}

quint32 OptionsTaskPage::GroupMask() const {
  quint32 mask = 0;
  for (int i = 0; i < 32 && i < lvGroupList->count(); ++i) {
    if (lvGroupList->item(i)->checkState() == Qt::Checked) mask |= 1u << i;
  }
  // Before the list is filled every group shows.
  return lvGroupList->count() == 0 ? 0x7f : mask;
}

void OptionsTaskPage::GroupFilterChanged() {
  const quint32 mask = GroupMask();
  if (mask == GroupFilter) return;
  const quint32 before = GroupFilter;
  GroupFilter = mask;
  // The edits so far are kept by applying them before the grid is filled again.
  if (!apply()) {
    const QSignalBlocker block(lvGroupList);
    for (int i = 0; i < lvGroupList->count(); ++i)
      lvGroupList->item(i)->setCheckState((before & (1u << i)) ? Qt::Checked : Qt::Unchecked);
    GroupFilter = before;
    return;
  }
  FillTaskGrid();
  grid_->Resort();
  FitTaskColumns();
}

void OptionsTaskPage::TaskCellSelected(const QModelIndex& current) {
  cbSelectGroup->hide();
  GroupList->hide();
  if (!current.isValid() || current.column() != TaskGridModel::kGroupColumn) return;
  GroupRow = current.row();
  const QRect cell = grTasks->visualRect(current);
  const int h = cell.height() + 1;
  const int w = std::min(h, 16);
  cbSelectGroup->setGeometry(cell.right() - w + 1, cell.top() + 2 - 2, w,
                             std::min(h, cell.height()));
  cbSelectGroup->show();
}

void OptionsTaskPage::OpenGroupList() {
  if (GroupRow < 0 || GroupRow >= grid_->rowCount()) return;
  {
    const QSignalBlocker block(GroupList);
    GroupList->setCurrentItem(GroupList->topLevelItem(GroupList->topLevelItemCount() - 1));
    const int group = grid_->GroupOf(GroupRow);
    for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
      if (GroupList->topLevelItem(i)->data(0, Qt::UserRole).toInt() == group) {
        GroupList->setCurrentItem(GroupList->topLevelItem(i));
        break;
      }
    }
  }
  const QRect cell = grTasks->visualRect(grid_->index(GroupRow, TaskGridModel::kGroupColumn));
  GroupList->move(grTasks->viewport()->mapToGlobal(cell.bottomRight()) - QPoint(4, 4));
  GroupList->show();
  GroupList->setFocus();
}

void OptionsTaskPage::CloseGroupList() {
  GroupList->hide();
  grTasks->setFocus();
}

void OptionsTaskPage::FitTaskColumns() {
  const QFontMetrics metrics(grTasks->font());
  // The cell's own margins and a little air.
  const int padding = 2 * grTasks->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
  int name = 158;
  for (int r = 0; r < grid_->rowCount(); ++r)
    name = std::max(name, metrics.horizontalAdvance(grid_->row(r).name) + padding);
  const int group = grTasks->columnWidth(TaskGridModel::kGroupColumn);
  const int room = grTasks->viewport()->width() - group;
  // The name never takes more than half, so the paths stay readable too.
  name = std::min(name, std::max(158, room / 2));
  grTasks->setColumnWidth(TaskGridModel::kApplicationColumn, std::max(150, room - name));
  grTasks->setColumnWidth(TaskGridModel::kNameColumn, name);
}

void OptionsTaskPage::GroupChosen(QTreeWidgetItem* item) {
  GroupList->hide();
  if (!item || GroupRow < 0 || GroupRow >= grid_->rowCount()) return;
  grid_->SetGroup(GroupRow, item->data(0, Qt::UserRole).toInt());
  emit changed();
  grTasks->setFocus();
}

QString OptionsTaskPage::GetGroupName(int group) const {
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
    if (GroupList->topLevelItem(i)->data(0, Qt::UserRole).toInt() == group)
      return GroupList->topLevelItem(i)->text(0);
  }
  return {};
}

}  // namespace options
