#pragma once

#include "options/TaskCatalogue.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace options {

// The working copy of the task catalogue that the "Task List" page edits: one row per shown
// entry with its group number, application path and task name. Reloaded from the catalogue
// at each opening of the dialog; written back into it at Apply.
class TaskGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kGroupColumn = 0, kApplicationColumn = 1, kNameColumn = 2 };
  struct Row {
    QString group;
    QString application;
    QString name;
  };

  explicit TaskGridModel(QObject* parent = nullptr);

  void SetTitles(const QStringList& titles);

  // FillTaskGrid: every entry in list order, except entries with an empty group and entries
  // whose group is unchecked in the filter. Bit i of `filterMask` belongs to the i-th group of
  // the tree order (kGroupOrder).
  void Fill(const TaskCatalogue& catalogue, quint32 filterMask);
  // SaveTaskGrid: each row replaces the catalogue entry of its application path, which the grid
  // never changes (the path is the entry's key); a row whose path is no longer in the catalogue
  // is skipped. Entries whose fields did not change keep their
  // line as it was. Returns whether any entry changed.
  bool SaveTo(TaskCatalogue& catalogue) const;

  // Orders the rows by the column's text in lower case, code by code; equal texts keep their
  // order.
  void Sort(int column, Qt::SortOrder order);
  // A click on a column title: ascending, or descending when that column was just sorted
  // ascending. A right click always sorts descending.
  void TitleClicked(int column, bool rightButton);
  int sortColumn() const { return sortColumn_; }
  Qt::SortOrder sortOrder() const { return sortOrder_; }
  // Sorts again by the column and direction kept.
  void Resort() { Sort(sortColumn_, sortOrder_); }

  bool modified() const { return modified_; }
  void ClearModified() { modified_ = false; }

  const Row& row(int r) const { return rows_.at(std::size_t(r)); }
  // The group cell of a row as a number; a cell that is not a number counts as 0.
  int GroupOf(int r) const;
  void SetGroup(int r, int group);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // The user changed a cell.
  void edited();

 private:
  std::vector<Row> rows_;
  QStringList titles_;
  int sortColumn_ = kNameColumn;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool justSortedAscending_ = false;
  bool modified_ = false;
};

}  // namespace options
