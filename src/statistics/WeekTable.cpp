#include "statistics/WeekTable.h"

#include "localisation/LangString.h"
#include "statistics/StatisticTexts.h"
#include "statistics/StatisticWidgets.h"
#include "statistics/WeekTableCells.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace statistics {

using localisation::LangString;

namespace {

const QColor kWhite(0xff, 0xff, 0xff);
const QColor kSilver(0xc0, 0xc0, 0xc0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kPink(0xff, 0x80, 0xc0);
constexpr int kCellWidth = 68;
constexpr int kCellHeight = 35;
constexpr int kHeaderHeight = 23;

void DrawText(QPainter& painter, const QRect& band, const QString& text, int alignment) {
  if (!text.isEmpty())
    painter.drawText(band, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// A band of a cell given by Delphi-style edges: top and bottom offsets from the cell's top
// and bottom edges.
QRect Band(const QRect& cell, int top, int bottomInset) {
  return QRect(cell.left(), cell.top() + top, cell.width(),
               std::max(0, cell.height() - top - bottomInset));
}

}  // namespace

// The week table as a Qt model: the raw cells for painting, readable texts for screen readers.
class WeekTableModel : public QAbstractTableModel {
 public:
  WeekTableModel(const StatisticModel& model, QObject* parent)
      : QAbstractTableModel(parent), model_(model) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : model_.rows();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : StatisticModel::kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const QString cell = model_.Cells(index.column(), index.row());
    const bool compare = model_.Comparing();
    switch (role) {
      case Qt::UserRole:
        return cell;
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
        return index.column() == 7 ? WeekCellAccessibleText(cell, compare)
                                   : DayCellAccessibleText(cell, compare);
      case Qt::SizeHintRole:
        return QSize(kCellWidth, kCellHeight);
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < StatisticModel::kColumns)
      return model_.DayTitles()[size_t(section)];
    return section + 1;
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const StatisticModel& model_;
};

class WeekHeaderModel : public QAbstractTableModel {
 public:
  WeekHeaderModel(const StatisticModel& model, QObject* parent)
      : QAbstractTableModel(parent), model_(model) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : StatisticModel::kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return model_.DayTitles()[size_t(index.column())];
    if (role == Qt::SizeHintRole) return QSize(kCellWidth, kHeaderHeight);
    return {};
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const StatisticModel& model_;
};

namespace {

// Hands each cell to the window's painting handlers and marks the current cell.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(WeekTablePage::CellPainter paintCell, WeekTablePage::TitlePainter paintTitle,
               QObject* parent)
      : QStyledItemDelegate(parent),
        paintCell_(std::move(paintCell)),
        paintTitle_(std::move(paintTitle)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    if (paintTitle_) {
      paintTitle_(*painter, option.rect, index.column());
    } else {
      paintCell_(*painter, option.rect, index.column(), index.row());
      if (option.state & QStyle::State_HasFocus) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
      }
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(kCellWidth, paintTitle_ ? kHeaderHeight : kCellHeight);
  }

 private:
  WeekTablePage::CellPainter paintCell_;
  WeekTablePage::TitlePainter paintTitle_;  // set for the row of titles only
};

}  // namespace

WeekTablePage::WeekTablePage(const StatisticModel& model, CellPainter paintCell,
                             TitlePainter paintTitle, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("Grid"));
  tableModel_ = new WeekTableModel(model, this);
  headerModel_ = new WeekHeaderModel(model, this);
  auto setUp = [](QTableView* view, int height) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->horizontalHeader()->setDefaultSectionSize(kCellWidth);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setDefaultSectionSize(height);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
  };
  gridWeek = Named(new QTableView(this), "gridWeek");
  setUp(gridWeek, kHeaderHeight);
  gridWeek->setModel(headerModel_);
  gridWeek->setItemDelegate(new CellDelegate({}, std::move(paintTitle), this));
  gridWeek->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridWeek->setFrameShape(QFrame::NoFrame);
  gridWeek->setFocusPolicy(Qt::NoFocus);
  gridWeek->setFixedHeight(kHeaderHeight + 1);
  gridWeek->setAccessibleName(LangString(sDaysOfWeek));

  RxDrawGrid = Named(new QTableView(this), "RxDrawGrid");
  setUp(RxDrawGrid, kCellHeight);
  RxDrawGrid->setModel(tableModel_);
  RxDrawGrid->setItemDelegate(new CellDelegate(std::move(paintCell), {}, this));
  RxDrawGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RxDrawGrid->setTabKeyNavigation(false);
  RxDrawGrid->setAccessibleName(LangString(sWeekTable));

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 0, 4, 0);
  page->setSpacing(0);
  // The header row sits over the table's cells, inside its frame.
  auto* headerRow = new QHBoxLayout;
  headerRow->setContentsMargins(RxDrawGrid->frameWidth(), 0, 0, 0);
  headerRow->addWidget(gridWeek, 0, Qt::AlignLeft);
  page->addLayout(headerRow);
  page->addWidget(RxDrawGrid, 1, Qt::AlignLeft);
  gridWeek->setFixedWidth(kCellWidth * StatisticModel::kColumns + 1);
  RxDrawGrid->setFixedWidth(kCellWidth * StatisticModel::kColumns + 1 +
                            2 * RxDrawGrid->frameWidth() +
                            RxDrawGrid->verticalScrollBar()->sizeHint().width());
}

void WeekTablePage::Repaint() {
  const QModelIndex current = RxDrawGrid->currentIndex();
  tableModel_->Reset();
  headerModel_->Reset();
  if (current.isValid()) {
    const int row = std::min(current.row(), tableModel_->rowCount() - 1);
    if (row >= 0) RxDrawGrid->setCurrentIndex(tableModel_->index(row, current.column()));
  }
  gridWeek->viewport()->update();
  RxDrawGrid->viewport()->update();
}

void PaintWeekCell(QPainter& painter, const QRect& rect, const QString& cell, int column,
                   bool compare, const WeekCellStyle& style) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect, kWhite);
  QFont normal = style.normal;

  if (column == 7) {
    const WeekCellTexts t = SplitWeekCell(cell);
    normal.setBold(true);
    painter.setFont(normal);
    if (!compare) {
      painter.setPen(style.text);
      DrawText(painter, rect, t.week1, Qt::AlignHCenter);
    } else {
      painter.setPen(style.text);
      DrawText(painter, Band(rect, 17, 0), t.week2, Qt::AlignHCenter);
      painter.setPen(kGrey);
      DrawText(painter, Band(rect, 0, 15), t.week1, Qt::AlignHCenter);
    }
    return;
  }

  const DayCellTexts t = SplitDayCell(cell);
  QColor labelColour = style.labelColour;
  switch (DayLabelMark(t.time1, style.mark2, style.mark3)) {
    case DayMark::Plain:
      break;
    case DayMark::NotWorked:
      labelColour = style.marks[0];
      break;
    case DayMark::Mark2:
      labelColour = style.marks[1];
      break;
    case DayMark::Mark3:
      labelColour = style.marks[2];
      break;
  }
  painter.setFont(style.small);
  painter.setPen(labelColour);
  DrawText(painter, Band(rect, 0, 25), t.label, Qt::AlignRight);

  painter.setFont(normal);
  if (!compare) {
    painter.setPen(style.text);
    DrawText(painter, Band(rect, 10, 0), t.time1, Qt::AlignHCenter);
  } else {
    painter.setPen(style.text);
    DrawText(painter, Band(rect, 22, 0), t.time2, Qt::AlignHCenter);
    painter.setPen(kGrey);
    DrawText(painter, Band(rect, 10, 13), t.time1, Qt::AlignHCenter);
  }

  if (t.label.isEmpty()) {
    // Outside the period: hatched over the whole cell, outline included.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QBrush(kSilver, Qt::BDiagPattern));
    painter.drawRect(QRect(rect.left() - 1, rect.top() - 1, rect.width() + 1, rect.height() + 1));
  }
}

void PaintDayTitle(QPainter& painter, const QRect& rect, const QFont& font, int column,
                   WeekStyle weekStyle, const QString& title) {
  QFont bold = font;
  bold.setBold(true);
  painter.setFont(bold);
  const QColor background = column == 7                        ? kPink
                            : WeekendColumn(column, weekStyle) ? kSilver
                                                               : kWhite;
  painter.fillRect(rect, background);
  painter.setPen(Qt::black);
  DrawText(painter, rect, title, Qt::AlignHCenter);
}

}  // namespace statistics
