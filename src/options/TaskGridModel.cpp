#include "options/TaskGridModel.h"

#include <algorithm>

namespace options {

namespace {

QString& Cell(TaskGridModel::Row& row, int column) {
  switch (column) {
    case TaskGridModel::kGroupColumn:
      return row.group;
    case TaskGridModel::kApplicationColumn:
      return row.application;
    default:
      return row.name;
  }
}

const QString& Cell(const TaskGridModel::Row& row, int column) {
  return Cell(const_cast<TaskGridModel::Row&>(row), column);
}

}  // namespace

TaskGridModel::TaskGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TaskGridModel::SetTitles(const QStringList& titles) {
  titles_ = titles;
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TaskGridModel::Fill(const TaskCatalogue& catalogue, quint32 filterMask) {
  beginResetModel();
  rows_.clear();
  rows_.reserve(std::size_t(catalogue.lines().size()));
  for (const QString& line : catalogue.lines().lines()) {
    TaskLine entry = SplitTaskLine(line);
    for (int i = 0; i < 7; ++i) {
      if (!(filterMask & (1u << i)) && entry.group == QString::number(kGroupOrder[i])) {
        entry.group.clear();
        break;
      }
    }
    if (entry.group.isEmpty()) continue;
    rows_.push_back({entry.group, entry.application, entry.name});
  }
  modified_ = false;
  endResetModel();
}

bool TaskGridModel::SaveTo(TaskCatalogue& catalogue) const {
  const core::SortedStrings& sorted = catalogue.lines();
  QStringList lines = sorted.lines();
  bool changed = false;
  for (const Row& row : rows_) {
    qsizetype at = 0;
    if (!core::FindTabKey(sorted, row.application, at)) continue;
    // Paths that differ only in case are different programs: the look-up ignores case, so
    // the row's own entry is picked among the equal ones.
    for (qsizetype i = at; i < sorted.size(); ++i) {
      const QString key = sorted.at(i).section(u'\t', 0, 0);
      if (sorted.Compare(key, row.application) != 0) break;
      if (key == row.application) {
        at = i;
        break;
      }
    }
    // A line the user did not touch stays as it was, also one with odd fields.
    const TaskLine old = SplitTaskLine(lines.at(at));
    if (old.application == row.application && old.name == row.name && old.group == row.group)
      continue;
    lines[at] = row.application + u'\t' + row.name + u'\t' + row.group;
    changed = true;
  }
  if (changed) catalogue.lines().Assign(lines);
  return changed;
}

void TaskGridModel::Sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  emit layoutAboutToBeChanged();
  std::vector<std::pair<QString, std::size_t>> keys;
  keys.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i)
    keys.emplace_back(
        (column == kApplicationColumn ? TaskCatalogue::ApplicationName(rows_[i].application)
                                      : Cell(rows_[i], column))
            .toLower(),
        i);
  std::stable_sort(keys.begin(), keys.end(), [order](const auto& a, const auto& b) {
    const int c = QStringView(a.first).compare(QStringView(b.first));
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (const auto& k : keys) sorted.push_back(std::move(rows_[k.second]));
  rows_ = std::move(sorted);
  sortColumn_ = column;
  sortOrder_ = order;
  emit layoutChanged();
}

void TaskGridModel::TitleClicked(int column, bool rightButton) {
  Qt::SortOrder order = Qt::AscendingOrder;
  if (rightButton || (column == sortColumn_ && sortOrder_ == Qt::AscendingOrder))
    order = Qt::DescendingOrder;
  Sort(column, order);
}

int TaskGridModel::GroupOf(int r) const {
  bool ok = false;
  const int group = row(r).group.trimmed().toInt(&ok);
  return ok ? group : 0;
}

void TaskGridModel::SetGroup(int r, int group) {
  setData(index(r, kGroupColumn), QString::number(group), Qt::EditRole);
}

int TaskGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int TaskGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TaskGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& r = rows_[std::size_t(index.row())];
  // The application's key is what the catalogue holds; the user reads the name it stands for.
  if (role == Qt::DisplayRole && index.column() == kApplicationColumn)
    return TaskCatalogue::ApplicationName(r.application);
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Cell(r, index.column());
  return {};
}

bool TaskGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
  // The application is the entry's key: a row that took another path would overwrite that
  // entry at Apply, or be skipped with its name and group edits.
  if (index.column() == kApplicationColumn) return false;
  QString text = value.toString();
  // A TAB or a line break would split the catalogue line.
  for (QChar& c : text) {
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  }
  QString& cell = Cell(rows_[std::size_t(index.row())], index.column());
  if (cell == text) return true;
  cell = text;
  modified_ = true;
  emit dataChanged(index, index);
  emit edited();
  return true;
}

Qt::ItemFlags TaskGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == kNameColumn) f |= Qt::ItemIsEditable;
  return f;
}

QVariant TaskGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size())
    return titles_.at(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace options
