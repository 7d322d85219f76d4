#include "statistics/TformStatistic.h"

#include "core/Durations.h"
#include "core/Error.h"
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "options/TaskCatalogue.h"
#include "statistics/StatisticChartView.h"
#include "statistics/StatisticTexts.h"
#include "statistics/TaskTree.h"
#include "statistics/TformWait.h"
#include "statistics/TrepChart.h"
#include "statistics/TrepStatistic.h"
#include "statistics/WeekTableCells.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace statistics {

using localisation::LangString;

namespace {

const QString kNone = QStringLiteral("none");
// The kind of a task tree node (TaskNode::Kind), beside its key data.
constexpr int kNodeKindRole = Qt::UserRole + 1;

TaskNode::Kind NodeKind(const QTreeWidgetItem* item) {
  const QVariant kind = item->data(0, kNodeKindRole);
  if (!kind.isValid()) return item->parent() ? TaskNode::Kind::Task : TaskNode::Kind::Group;
  return TaskNode::Kind(kind.toInt());
}
const QColor kWhite(0xff, 0xff, 0xff);
const QColor kSilver(0xc0, 0xc0, 0xc0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kPink(0xff, 0x80, 0xc0);
const QColor kNavy(0x00, 0x00, 0x80);
constexpr int kCellWidth = 68;
constexpr int kCellHeight = 35;
constexpr int kHeaderHeight = 23;
constexpr int kWindowWidth = 571;
constexpr int kWindowHeight = 405;
// The user list's width, and how narrow it may become when long captions need the room.
constexpr int kUserWidth = 110;
constexpr int kUserNarrowest = 60;

template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The caption and the name a screen reader says come from the same text.
template <typename W>
W* Captioned(W* widget, const QString& caption) {
  widget->setText(caption);
  widget->setAccessibleName(caption);
  return widget;
}

template <typename W>
W* Hinted(W* widget, const QString& hint, bool nameFromHint) {
  widget->setToolTip(hint);
  if (nameFromHint) widget->setAccessibleName(hint);
  return widget;
}

QLabel* NavyLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = Captioned(Named(new QLabel(parent), name), caption);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  label->setPalette(palette);
  return label;
}

QToolButton* PageButton(QWidget* parent, const char* name, const QString& hint,
                        StatisticGlyph glyph) {
  auto* b = Hinted(Named(new QToolButton(parent), name), hint, true);
  b->setAutoRaise(true);
  b->setCheckable(true);
  b->setIcon(StatisticIcon(glyph));
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(25, 23);
  return b;
}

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
  explicit WeekTableModel(TformStatistic* form) : QAbstractTableModel(form), form_(form) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : form_->model().rows();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : StatisticModel::kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const QString cell = form_->model().Cells(index.column(), index.row());
    const bool compare = form_->model().Task2Key() != kNone;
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
      return form_->model().DayTitles()[size_t(section)];
    return section + 1;
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  TformStatistic* form_;
};

class WeekHeaderModel : public QAbstractTableModel {
 public:
  explicit WeekHeaderModel(TformStatistic* form) : QAbstractTableModel(form), form_(form) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : StatisticModel::kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return form_->model().DayTitles()[size_t(index.column())];
    if (role == Qt::SizeHintRole) return QSize(kCellWidth, kHeaderHeight);
    return {};
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  TformStatistic* form_;
};

// Hands each cell to the window's painting handlers and marks the current cell.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(TformStatistic* form, bool header)
      : QStyledItemDelegate(form), form_(form), header_(header) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    if (header_) {
      form_->gridWeekDrawCell(*painter, option.rect, index.column());
    } else {
      form_->RxDrawGridDrawCell(*painter, option.rect, index.column(), index.row());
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
    return QSize(kCellWidth, header_ ? kHeaderHeight : kCellHeight);
  }

 private:
  TformStatistic* form_;
  bool header_;
};

TformStatistic::TformStatistic(QString storePath, const core::SortedStrings& catalogue,
                               const core::Clock& clock, StatisticServices services,
                               QWidget* parent)
    : QDialog(parent),
      catalogue_(catalogue),
      clock_(clock),
      services_(std::move(services)),
      model_(std::move(storePath)),
      markColours_{kGrey, QColor(0, 0, 0xff), QColor(0xff, 0, 0)} {
  setObjectName(QStringLiteral("formStatistic"));
  setProperty("helpContext", 23);
  CreateComponents();
  // The tracker's own F1 does not reach a modal window.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    if (services_.help) services_.help(property("helpContext").toInt());
  });
  model_.SetHooks({
      .currentPage = [this] { return StatisticPage(Notebook1->currentIndex()); },
      .repaintTable = [this] { RepaintTable(); },
      .fillChart = [this] { FillChart(); },
      .fillDetail = [this] { FillDetail(); },
      .showTablePage = [this] { btPage0Click(); },
      .periodChanged = [this] { ShowPeriod(); },
  });
  FormCreate();
}

void TformStatistic::FormCreate() {
  LexorLang1 = new localisation::TLexorLang(this);
  // What code fills in (the caption, totals, the pickers' texts, the detail rows, the users)
  // and the sample day labels of the marks are not the translator's.
  LexorLang1->SetLocalRules(
      {QStringLiteral("-TformStatistic.Caption"), QStringLiteral("-TEdit.Text"),
       QStringLiteral("-TListItem"), QStringLiteral("-cbUser.Items"), QStringLiteral("-lTotal"),
       QStringLiteral("-lTotal2"), QStringLiteral("-lTotal_"), QStringLiteral("-lMark1.Caption"),
       QStringLiteral("-lMark2.Caption"), QStringLiteral("-lMark3.Caption"),
       QStringLiteral("-lSmallFont"), QStringLiteral("-lNormalFont")});
  LexorLang1->AfterTrans = [this](const QString&) { ApplyLanguageTexts(); };
  LexorLang1->Loaded();
}

void TformStatistic::ApplyLanguageTexts() {
  setWindowTitle(LangString(150));
  for (QAction* copy : {acCopyTable, acCopyDetail, acCopyLegend}) copy->setText(LangString(sCopy));
  chart1_->axisTime->setTitleText(LangString(sTimeHours));
  lvLegend->setAccessibleName(LangString(sLegend));
  for (DateField* d : {dateFrom, dateTo}) d->ApplyLanguageTexts();
  for (ComboTreeEdit* e : {cbTask1, cbTask2}) e->ApplyLanguageTexts();
  for (QTreeWidget* tree : {TreeViewTask1, TreeViewTask2}) {
    const QSignalBlocker block(tree);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = tree->topLevelItem(i);
      const TaskNode::Kind kind = NodeKind(item);
      if (kind == TaskNode::Kind::Total || kind == TaskNode::Kind::None)
        item->setText(0, NodeText(kind));
    }
  }
  cbTask1->setText(GetSelectedText(TreeViewTask1));
  cbTask2->setText(GetSelectedText(TreeViewTask2));

  FitHeaderRow();

  // Screen readers say what a sighted user reads.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           btOptions, btPrint, btClose, btCustomizeTasks, rbAmer, rbEuro})
    b->setAccessibleName(b->text());
  for (QWidget* w :
       std::initializer_list<QWidget*>{btPage0, btPage1, btPage2, btSelectPeriod, btDownUp,
                                       btDetailPage0, btDetailPage1, btRotate})
    w->setAccessibleName(w->toolTip());
  NameSharedCaptions();
  for (QGroupBox* g : {gbFormat, gbMarkDays}) g->setAccessibleName(g->title());
  for (QLabel* l : {lUser, lPeriod, lFrom, lTo, lSelectTask, lTaskCompare, lNotWorked, lMoreThan2,
                    lHours2, lMoreThan3, lHours3})
    l->setAccessibleName(l->text());
  cbUser->setAccessibleName(lUser->text());
  // The field and its edit both report the focus: both say the caption.
  for (QWidget* from : std::initializer_list<QWidget*>{dateFrom, dateFrom->edit()})
    from->setAccessibleName(lFrom->text());
  for (QWidget* to : std::initializer_list<QWidget*>{dateTo, dateTo->edit()})
    to->setAccessibleName(lTo->text());
  cbTask1->setAccessibleName(lSelectTask->text());
  cbTask2->setAccessibleName(lTaskCompare->text());
  Chart1->setAccessibleName(LangString(sTimeHours));
  ListView->setAccessibleName(btDetailPage0->toolTip());
  Chart2->setAccessibleName(btDetailPage1->toolTip());
  gridWeek->setAccessibleName(LangString(sDaysOfWeek));
  RxDrawGrid->setAccessibleName(LangString(sWeekTable));

  // Day labels, totals and the pages follow the language's words and formats; a window that
  // is still being prepared loads them when it is shown.
  if (!Busy()) cbUserChange();
  RepaintTable();
}

TformStatistic::~TformStatistic() = default;

void TformStatistic::CreateComponents() {
  setWindowTitle(LangString(150));
  QFont font = this->font();
  font.setPixelSize(11);
  setFont(font);
  // The designed size at most; a smaller or scaled screen gets a smaller window, whose pages
  // scroll while Print and Close stay in reach.
  setMaximumSize(kWindowWidth, kWindowHeight);
  setMinimumSize(200, 120);
  resize(kWindowWidth, kWindowHeight);
  setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateHeader();
  CreateTaskRow();
  CreatePages();
  CreateOptions();
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);  // the controls inside take the focus
  auto* content = new QWidget(scroll);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addWidget(pHeader);
  inner->addWidget(pHeaderTask);
  inner->addWidget(pDetail);
  inner->addWidget(Notebook1, 1);
  inner->addWidget(pOptions);
  scroll->setWidget(content);
  layout->addWidget(scroll, 1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 4, 4, 4);
  btOptions = Captioned(Named(new QPushButton(this), "btOptions"), QStringLiteral("Options"));
  btOptions->setCheckable(true);
  btPrint = Captioned(Named(new QPushButton(this), "btPrint"), QStringLiteral("Print"));
  btClose = Captioned(Named(new QPushButton(this), "btClose"), QStringLiteral("Close"));
  for (QPushButton* b : {btOptions, btPrint, btClose}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(75);
  }
  bottom->addWidget(btOptions);
  bottom->addStretch(1);
  bottom->addWidget(btPrint);
  bottom->addWidget(btClose);
  layout->addLayout(bottom);
  NameSharedCaptions();

  connect(btOptions, &QPushButton::toggled, this, [this] { btOptionsClick(); });
  connect(btPrint, &QPushButton::clicked, this, [this] {
    CloseDropDowns();
    if (services_.print)
      services_.print();
    else
      btPrintClick();
  });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TformStatistic::CreateHeader() {
  pHeader = Named(new QFrame(this), "pHeader");
  pHeader->setFixedHeight(28);
  auto* row = new QHBoxLayout(pHeader);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(4);
  btPage0 = PageButton(pHeader, "btPage0", QStringLiteral("View as table"), StatisticGlyph::Table);
  btPage1 = PageButton(pHeader, "btPage1", QStringLiteral("View as graph"), StatisticGlyph::Graph);
  btPage2 = PageButton(pHeader, "btPage2", QStringLiteral("Detail view"), StatisticGlyph::Detail);
  pageButtons = new QButtonGroup(this);
  pageButtons->setExclusive(true);
  int id = 0;
  for (QToolButton* b : {btPage0, btPage1, btPage2}) {
    pageButtons->addButton(b, id++);
    row->addWidget(b);
  }
  btPage0->setChecked(true);
  // A click and a screen reader's Toggle both check the button: the page follows its check.
  connect(pageButtons, &QButtonGroup::idToggled, this, [this](int page, bool checked) {
    if (checked && page != Notebook1->currentIndex()) ShowPage(page);
  });
  row->addSpacing(8);

  lUser = NavyLabel(pHeader, "lUser", QStringLiteral("User"));
  cbUser = Named(new QComboBox(pHeader), "cbUser");
  cbUser->setEditable(false);
  cbUser->setMinimumWidth(kUserWidth);
  cbUser->setAccessibleName(QStringLiteral("User"));
  lUser->setBuddy(cbUser);
  row->addWidget(lUser);
  row->addWidget(cbUser);
  row->addSpacing(8);
  connect(cbUser, &QComboBox::currentIndexChanged, this, [this] { cbUserChange(); });

  lPeriod = NavyLabel(pHeader, "lPeriod", QStringLiteral("Period"));
  btSelectPeriod = Hinted(Named(new QToolButton(pHeader), "btSelectPeriod"),
                          QStringLiteral("Select period from list"), true);
  btSelectPeriod->setIcon(StatisticIcon(StatisticGlyph::DropDown));
  btSelectPeriod->setFixedSize(21, 21);
  btSelectPeriod->setPopupMode(QToolButton::InstantPopup);
  btSelectPeriod->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  lPeriod->setBuddy(btSelectPeriod);
  popDates = Named(new QMenu(this), "popDates");
  presetGroup = new QActionGroup(this);
  presetGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  auto item = [this](const char* name, const QString& caption, PeriodPreset preset) {
    QAction* a = popDates->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    presetGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, preset] { mnMonthClick(preset); });
    return a;
  };
  mnDay = item("mnDay", QStringLiteral("Day"), PeriodPreset::Day);
  mnWeek = item("mnWeek", QStringLiteral("Week"), PeriodPreset::Week);
  mnTwoWeeks = item("mnTwoWeeks", QStringLiteral("Two weeks"), PeriodPreset::TwoWeeks);
  mnMonth = item("mnMonth", QStringLiteral("Month"), PeriodPreset::Month);
  mnWeek->setChecked(true);
  btSelectPeriod->setMenu(popDates);
  connect(popDates, &QMenu::aboutToShow, this, [this] { popDatesPopup(); });

  lFrom = Captioned(Named(new QLabel(pHeader), "lFrom"), QStringLiteral("From"));
  dateFrom = Named(new DateField(pHeader, true), "dateFrom");
  dateFrom->setAccessibleName(QStringLiteral("From"));
  dateFrom->edit()->setAccessibleName(QStringLiteral("From"));
  lFrom->setBuddy(dateFrom->edit());
  lTo = Captioned(Named(new QLabel(pHeader), "lTo"), QStringLiteral("to"));
  dateTo = Named(new DateField(pHeader, false), "dateTo");
  dateTo->setAccessibleName(QStringLiteral("to"));
  dateTo->edit()->setAccessibleName(QStringLiteral("to"));
  lTo->setBuddy(dateTo->edit());
  const int dateWidth =
      QFontMetrics(font()).horizontalAdvance(QStringLiteral("00/00/00000")) + 10 + 21;
  for (DateField* d : {dateFrom, dateTo}) {
    d->setFixedWidth(dateWidth);
    d->button()->setFixedSize(18, 21);
    d->edit()->setFixedHeight(21);
    connect(d, &DateField::dateChanged, this, [this] { dateToChange(); });
  }
  row->addWidget(lPeriod);
  row->addWidget(btSelectPeriod);
  row->addSpacing(4);
  row->addWidget(lFrom);
  row->addWidget(dateFrom);
  row->addWidget(lTo);
  row->addWidget(dateTo);
  row->addStretch(1);
  FitHeaderRow();
}

void TformStatistic::NameSharedCaptions() {
  // Controls that share a caption or a hint get names of their own.
  dateFrom->button()->setAccessibleName(LangString(sChooseDateFrom));
  dateTo->button()->setAccessibleName(LangString(sChooseDateTo));
  cbTask1->SetDropDownName(lSelectTask->toolTip());
  cbTask2->SetDropDownName(lTaskCompare->toolTip());
  if (lMark1) {
    for (int mark = 0; mark < 3; ++mark) {
      QLabel* swatch = mark == 0 ? lMark1 : mark == 1 ? lMark2 : lMark3;
      swatch->setAccessibleName(LangString(sMarkColour1 + mark));
      swatch->setAccessibleDescription(swatch->toolTip());
    }
    edMark2->setAccessibleName(LangString(sMarkHours2));
    edMark3->setAccessibleName(LangString(sMarkHours3));
  }
}

void TformStatistic::FitHeaderRow() {
  // The window keeps its width: captions longer than the designed ones take their room from
  // the user list, which holds short names.
  cbUser->setMinimumWidth(kUserWidth);
  pHeader->layout()->invalidate();
  const int over = pHeader->layout()->minimumSize().width() - kWindowWidth;
  if (over > 0) cbUser->setMinimumWidth(std::max(kUserNarrowest, kUserWidth - over));
}

void TformStatistic::CreateTaskRow() {
  pHeaderTask = Named(new QFrame(this), "pHeaderTask");
  auto* grid = new QGridLayout(pHeaderTask);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  btDownUp =
      Hinted(Named(new QToolButton(pHeaderTask), "btDownUp"), QStringLiteral("Compare with"), true);
  btDownUp->setAutoRaise(true);
  btDownUp->setFixedSize(21, 21);
  btDownUp->setIcon(StatisticIcon(StatisticGlyph::ArrowDown));
  connect(btDownUp, &QToolButton::clicked, this, [this] { btDownUpClick(); });

  lSelectTask = NavyLabel(pHeaderTask, "lSelectTask", QStringLiteral("Task"));
  lSelectTask->setToolTip(QStringLiteral("Select task from list"));
  TreeViewTask1 = Named(new QTreeWidget, "TreeViewTask1");
  cbTask1 = Named(new ComboTreeEdit(pHeaderTask, TreeViewTask1), "cbTask1");
  cbTask1->setAccessibleName(QStringLiteral("Task"));
  lSelectTask->setBuddy(cbTask1);
  lTotal = Named(new QLabel(pHeaderTask), "lTotal");

  lTaskCompare = NavyLabel(pHeaderTask, "lTaskCompare", QStringLiteral("Compare"));
  lTaskCompare->setToolTip(QStringLiteral("Select task to compare"));
  TreeViewTask2 = Named(new QTreeWidget, "TreeViewTask2");
  cbTask2 = Named(new ComboTreeEdit(pHeaderTask, TreeViewTask2), "cbTask2");
  cbTask2->setAccessibleName(QStringLiteral("Compare"));
  lTaskCompare->setBuddy(cbTask2);
  lTotal2 = Named(new QLabel(pHeaderTask), "lTotal2");

  for (ComboTreeEdit* e : {cbTask1, cbTask2}) {
    e->setFixedSize(200, 21);
    connect(e->tree(), &QTreeWidget::currentItemChanged, this, [this] { TreeViewTask1Change(); });
    connect(e, &ComboTreeEdit::afterSelect, this, [this] { TreeViewTask1AfterSelect(); });
    connect(e, &ComboTreeEdit::keyUp, this, [this, e](int key) { cbTask1KeyUp(e, key); });
  }
  grid->addWidget(btDownUp, 0, 0);
  grid->addWidget(lSelectTask, 0, 1);
  grid->addWidget(cbTask1, 0, 2);
  grid->addWidget(lTotal, 0, 3);
  grid->addWidget(lTaskCompare, 1, 1);
  grid->addWidget(cbTask2, 1, 2);
  grid->addWidget(lTotal2, 1, 3);
  grid->setColumnStretch(3, 1);
  grid->setRowMinimumHeight(0, 23);
  SetTaskRowHeight(StatisticSettings::kTaskRowHeight);

  // The detail page brings its own header in place of the task row.
  pDetail = Named(new QFrame(this), "pDetail");
  pDetail->setFixedHeight(StatisticSettings::kTaskRowHeight);
  pDetail->hide();
}

void TformStatistic::CreatePages() {
  Notebook1 = Named(new QStackedWidget(this), "Notebook1");
  pageGrid = Named(new QWidget(Notebook1), "Grid");
  pageGraph = Named(new QWidget(Notebook1), "Graph");
  pageDetail = Named(new QWidget(Notebook1), "Detail");

  lSmallFont = Named(new QLabel(this), "lSmallFont");
  QFont small = font();
  small.setPixelSize(9);
  lSmallFont->setFont(small);
  lSmallFont->hide();
  lNormalFont = Named(new QLabel(this), "lNormalFont");
  QFont normal = font();
  normal.setPixelSize(11);
  normal.setBold(false);
  lNormalFont->setFont(normal);
  lNormalFont->hide();

  tableModel_ = new WeekTableModel(this);
  headerModel_ = new WeekHeaderModel(this);
  auto setUp = [this](QTableView* view, int height) {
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
  gridWeek = Named(new QTableView(pageGrid), "gridWeek");
  setUp(gridWeek, kHeaderHeight);
  gridWeek->setModel(headerModel_);
  gridWeek->setItemDelegate(new CellDelegate(this, true));
  gridWeek->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridWeek->setFrameShape(QFrame::NoFrame);
  gridWeek->setFocusPolicy(Qt::NoFocus);
  gridWeek->setFixedHeight(kHeaderHeight + 1);
  gridWeek->setAccessibleName(LangString(sDaysOfWeek));

  RxDrawGrid = Named(new QTableView(pageGrid), "RxDrawGrid");
  setUp(RxDrawGrid, kCellHeight);
  RxDrawGrid->setModel(tableModel_);
  RxDrawGrid->setItemDelegate(new CellDelegate(this, false));
  RxDrawGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RxDrawGrid->setTabKeyNavigation(false);
  RxDrawGrid->setAccessibleName(LangString(sWeekTable));

  auto* page = new QVBoxLayout(pageGrid);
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

  CreateGraphPage();
  CreateDetailPage();
  Notebook1->addWidget(pageGrid);
  Notebook1->addWidget(pageGraph);
  Notebook1->addWidget(pageDetail);
  connect(Notebook1, &QStackedWidget::currentChanged, this, [this] { Notebook1PageChanged(); });
}

void TformStatistic::CreateOptions() {
  pOptions = Named(new QFrame(this), "pOptions");
  pOptions->setFixedHeight(80);
  pOptions->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(pOptions);
  row->setContentsMargins(4, 2, 4, 2);

  gbFormat = Named(new QGroupBox(QStringLiteral("Format"), pOptions), "gbFormat");
  gbFormat->setAccessibleName(gbFormat->title());
  auto* format = new QVBoxLayout(gbFormat);
  format->setContentsMargins(6, 2, 6, 2);
  format->setSpacing(0);
  rbAmer = Captioned(Named(new QRadioButton(gbFormat), "rbAmer"), QStringLiteral("Sun - Sat"));
  rbEuro = Captioned(Named(new QRadioButton(gbFormat), "rbEuro"), QStringLiteral("Mon - Sun"));
  rbEuro->setChecked(true);
  format->addWidget(rbAmer);
  format->addWidget(rbEuro);
  connect(rbAmer, &QRadioButton::clicked, this, [this] { cbUserChange(); });
  connect(rbEuro, &QRadioButton::clicked, this, [this] { cbUserChange(); });
  row->addWidget(gbFormat);

  gbMarkDays = Named(new QGroupBox(QStringLiteral("Mark days"), pOptions), "gbMarkDays");
  gbMarkDays->setAccessibleName(gbMarkDays->title());
  auto* marks = new QGridLayout(gbMarkDays);
  marks->setContentsMargins(6, 0, 6, 2);
  marks->setHorizontalSpacing(4);
  marks->setVerticalSpacing(0);
  auto markLabel = [this](const char* name, int mark) {
    auto* l = Named(new MarkSwatch(QStringLiteral("01.01"), gbMarkDays), name);
    l->setToolTip(QStringLiteral("Choose color..."));
    l->setAccessibleName(LangString(sMarkColour1 + mark));
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setFixedSize(36, 17);
    l->setProperty("mark", mark);
    connect(l, &MarkSwatch::clicked, this, [this, mark] { lMark2Click(mark); });
    return l;
  };
  lMark1 = markLabel("lMark1", 0);
  lMark2 = markLabel("lMark2", 1);
  lMark3 = markLabel("lMark3", 2);
  auto spin = [this](const char* name, int value, int accessibleName) {
    auto* s = Named(new QSpinBox(gbMarkDays), name);
    s->setRange(1, 24);
    s->setValue(value);
    s->setFixedHeight(19);
    s->setAccessibleName(LangString(accessibleName));
    connect(s, &QSpinBox::valueChanged, this, [this] { edMark2Change(); });
    return s;
  };
  edMark2 = spin("edMark2", 6, sMarkHours2);
  edMark3 = spin("edMark3", 8, sMarkHours3);
  auto text = [this](const char* name, const QString& caption) {
    return Captioned(Named(new QLabel(gbMarkDays), name), caption);
  };
  lNotWorked = text("lNotWorked", QStringLiteral("not worked"));
  lMoreThan2 = text("lMoreThan2", QStringLiteral("Worked more than"));
  lHours2 = text("lHours2", QStringLiteral("hours"));
  lMoreThan3 = text("lMoreThan3", QStringLiteral("Worked more than"));
  lHours3 = text("lHours3", QStringLiteral("hours"));
  marks->addWidget(lMark1, 0, 0);
  marks->addWidget(lNotWorked, 0, 1, 1, 3);
  marks->addWidget(lMark2, 1, 0);
  marks->addWidget(lMoreThan2, 1, 1);
  marks->addWidget(edMark2, 1, 2);
  marks->addWidget(lHours2, 1, 3);
  marks->addWidget(lMark3, 2, 0);
  marks->addWidget(lMoreThan3, 2, 1);
  marks->addWidget(edMark3, 2, 2);
  marks->addWidget(lHours3, 2, 3);
  row->addWidget(gbMarkDays);
  for (int i = 0; i < 3; ++i) SetMarkColour(i, markColours_[size_t(i)]);

  row->addStretch(1);
  btCustomizeTasks = Captioned(Named(new QPushButton(pOptions), "btCustomizeTasks"),
                               QStringLiteral("Customize tasks"));
  btCustomizeTasks->setAutoDefault(false);
  connect(btCustomizeTasks, &QPushButton::clicked, this, [this] { btCustomizeTasksClick(); });
  row->addWidget(btCustomizeTasks, 0, Qt::AlignBottom);
  pOptions->hide();
}

bool TformStatistic::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Chart1 && event->type() == QEvent::KeyPress) {
    // The arrow keys walk the bars as the mouse does; Enter or Space tells the day as a click.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int count = chart1_->Series1->count();
    int next = currentBar_;
    if (key == Qt::Key_Right)
      next = std::min(currentBar_ + 1, count - 1);
    else if (key == Qt::Key_Left)
      next = currentBar_ < 0 ? count - 1 : std::max(currentBar_ - 1, 0);
    else if (key == Qt::Key_Home)
      next = 0;
    else if (key == Qt::Key_End)
      next = count - 1;
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
             currentBar_ >= 0) {
      Chart1ClickSeries(0, currentBar_);
      return true;
    } else {
      return QDialog::eventFilter(watched, event);
    }
    if (count == 0) return true;
    currentBar_ = next;
    ShowBar(currentBar_);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TformStatistic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  UpdateTurning();
  if (!firstShow_) return;
  firstShow_ = false;
  if (const QScreen* s = screen()) FitToScreen(s->availableGeometry());
  FormShow();
}

void TformStatistic::FitToScreen(const QRect& area) {
  FitWindowToArea(*this, QSize(kWindowWidth, kWindowHeight), area);
}

// Opening and closing.

void TformStatistic::RestoreFormStorage() {
  const core::FormStorage storage(QString::fromLatin1(StatisticSettings::kSection));
  StatisticSettings settings;
  settings.Restore(storage);
  ApplySettings(settings);
}

void TformStatistic::SaveFormStorage() const {
  core::FormStorage storage(QString::fromLatin1(StatisticSettings::kSection));
  CurrentSettings().Save(storage);
  storage.Sync();
}

StatisticSettings TformStatistic::CurrentSettings() const {
  StatisticSettings s;
  s.weekStyle = rbAmer->isChecked() ? WeekStyle::SundayToSaturday : WeekStyle::MondayToSunday;
  for (int i = 0; i < 3; ++i) s.markColours[size_t(i)] = markColours_[size_t(i)].rgb() & 0xFFFFFF;
  s.mark2 = edMark2->value();
  s.mark3 = edMark3->value();
  s.dateFromText = dateFrom->text();
  s.dateToText = dateTo->text();
  s.presets = {mnDay->isChecked(), mnWeek->isChecked(), mnTwoWeeks->isChecked(),
               mnMonth->isChecked()};
  s.taskRowHeight = pHeaderTask->maximumHeight();
  s.page = Notebook1->currentIndex();
  s.detailPage = detailPage_;
  return s;
}

void TformStatistic::ApplySettings(const StatisticSettings& s) {
  (s.weekStyle == WeekStyle::SundayToSaturday ? rbAmer : rbEuro)->setChecked(true);
  for (int i = 0; i < 3; ++i) SetMarkColour(i, QColor::fromRgb(s.markColours[size_t(i)]));
  edMark2->setValue(s.mark2);
  edMark3->setValue(s.mark3);
  dateFrom->setText(s.dateFromText);
  dateTo->setText(s.dateToText);
  for (QAction* a : {mnDay, mnWeek, mnTwoWeeks, mnMonth}) a->setChecked(false);
  const PeriodPreset preset = s.CheckedPreset();
  if (preset != PeriodPreset::None) {
    QAction* items[] = {nullptr, mnDay, mnWeek, mnTwoWeeks, mnMonth};
    items[int(preset)]->setChecked(true);
  }
  SetTaskRowHeight(s.taskRowHeight);
  Notebook1->setCurrentIndex(s.page);
  ShowDetailView(s.detailPage);
}

void TformStatistic::FillUsers(const QStringList& users, const QString& currentUser) {
  cbUser->clear();
  cbUser->addItems(users);
  if (cbUser->count() == 0) cbUser->addItem(currentUser);
  int index = cbUser->findText(currentUser, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Store sections do not mind case, so "Anna" and "anna" have the same days.
  if (index < 0) index = cbUser->findText(currentUser, Qt::MatchFixedString);
  // A user who started counting after the list was read is added rather than showing
  // somebody else's days in their place.
  if (index < 0 && !currentUser.isEmpty()) {
    cbUser->addItem(currentUser);
    index = cbUser->count() - 1;
  }
  cbUser->setCurrentIndex(std::max(index, 0));
}

void TformStatistic::FormShow() {
  model_.SetTaskKeys(QString(), QString());
  setWindowTitle(localisation::LangString(150));
  BuildTaskLists();
  if (QAbstractButton* b = pageButtons->button(Notebook1->currentIndex())) b->setChecked(true);
  UpdatePanels();
  SetBusy(false);
  // A stored preset is applied again relative to today; otherwise the stored dates stay.
  const std::pair<QAction*, PeriodPreset> presets[] = {{mnDay, PeriodPreset::Day},
                                                       {mnWeek, PeriodPreset::Week},
                                                       {mnTwoWeeks, PeriodPreset::TwoWeeks},
                                                       {mnMonth, PeriodPreset::Month}};
  for (const auto& [item, preset] : presets) {
    if (item->isChecked()) {
      mnMonthClick(preset);
      return;
    }
  }
  cbUserChange();
}

// Pages and panels.

void TformStatistic::ShowPage(int page) {
  CloseDropDowns();
  Notebook1->setCurrentIndex(page);
  // Filling the page may have gone back to the table (a cancelled gathering): the buttons show
  // the page that is shown.
  if (QAbstractButton* b = pageButtons->button(Notebook1->currentIndex())) b->setChecked(true);
  UpdatePanels();
}

void TformStatistic::Notebook1PageChanged() {
  // The page's own header shows while the page is filled (the detail totals take a while).
  UpdatePanels();
  if (Busy()) return;
  // Nothing is filled for a hidden page: the chart and the detail list fill when shown.
  if (Notebook1->currentIndex() == 1) FillChart();
  if (Notebook1->currentIndex() == 2) FillDetail();
}

void TformStatistic::UpdatePanels() {
  const int page = Notebook1->currentIndex();
  pDetail->setVisible(page == 2);
  pHeaderTask->setVisible(page != 2);
  btDownUp->setIcon(
      StatisticIcon(pHeaderTask->maximumHeight() >= StatisticSettings::kTaskRowHeightCompare
                        ? StatisticGlyph::ArrowUp
                        : StatisticGlyph::ArrowDown));
}

void TformStatistic::btOptionsClick() { pOptions->setVisible(btOptions->isChecked()); }

QColor TformStatistic::MarkColour(int mark) const {
  return markColours_[size_t(std::clamp(mark, 0, 2))];
}

void TformStatistic::SetMarkColour(int mark, const QColor& colour) {
  markColours_[size_t(mark)] = colour;
  QLabel* label = mark == 0 ? lMark1 : mark == 1 ? lMark2 : lMark3;
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Window, kWhite);
  label->setPalette(palette);
}

void TformStatistic::lMark2Click(int mark) {
  if (mark < 0 || mark > 2) return;
  const QColor current = MarkColour(mark);
  std::optional<QColor> chosen;
  if (chooseColour) {
    chosen = chooseColour(current);
  } else {
    const QColor c = QColorDialog::getColor(current, this, lMark1->toolTip());
    if (c.isValid()) chosen = c;
  }
  if (!chosen || !chosen->isValid()) return;
  SetMarkColour(mark, *chosen);
  Run([this] { model_.FillCells(); });
  RepaintTable();
}

void TformStatistic::edMark2Change() {
  Run([this] { model_.FillCells(); });
  RepaintTable();
}

void TformStatistic::popDatesPopup() { CloseDropDowns(); }

void TformStatistic::CloseDropDowns() {
  cbTask1->CloseUp();
  cbTask2->CloseUp();
}

// The period and the reload.

bool TformStatistic::TakeInputs() {
  model_.SetUser(cbUser->currentText());
  model_.SetDates(dateFrom->date(), dateTo->date());
  model_.SetWeekStyle(rbAmer->isChecked() ? WeekStyle::SundayToSaturday
                                          : WeekStyle::MondayToSunday);
  const QString key1 = GetSelectedKey(TreeViewTask1);
  const QString key2 = GetSelectedKey(TreeViewTask2);
  model_.SetTaskKeys(key1, key2);
  if (key1.isEmpty() || key2.isEmpty()) return false;
  cbTask1->setText(GetSelectedText(TreeViewTask1));
  cbTask2->setText(GetSelectedText(TreeViewTask2));
  return true;
}

bool TformStatistic::Run(const std::function<void()>& step) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    step();
  } catch (const core::Error& e) {
    QApplication::restoreOverrideCursor();
    ShowError(e.message());
    return false;
  }
  QApplication::restoreOverrideCursor();
  return true;
}

void TformStatistic::ShowError(const QString& message) {
  if (showError)
    showError(message);
  else
    QMessageBox::critical(this, QStringLiteral("Horalog 2.0"), message);
}

void TformStatistic::Reloaded(bool ok) {
  if (ok) {
    loaded_ = {cbUser->currentIndex(), model_.dateFrom(), model_.dateTo(), model_.checkedPreset()};
    ShowTotals();
    return;
  }
  // The table and the totals still show the last period that was read: so do the user, the
  // dates and the period menu.
  if (!loaded_.from.isValid()) return;
  model_.SetDates(loaded_.from, loaded_.to);
  model_.SetCheckedPreset(loaded_.preset);
  {
    const QSignalBlocker block(cbUser);
    cbUser->setCurrentIndex(loaded_.user);
    model_.SetUser(cbUser->currentText());
  }
  ShowPeriod();
}

void TformStatistic::ShowPeriod() {
  const QSignalBlocker blockFrom(dateFrom);
  const QSignalBlocker blockTo(dateTo);
  dateFrom->setDate(model_.dateFrom());
  dateTo->setDate(model_.dateTo());
  const PeriodPreset preset = model_.checkedPreset();
  mnDay->setChecked(preset == PeriodPreset::Day);
  mnWeek->setChecked(preset == PeriodPreset::Week);
  mnTwoWeeks->setChecked(preset == PeriodPreset::TwoWeeks);
  mnMonth->setChecked(preset == PeriodPreset::Month);
}

void TformStatistic::ShowTotals() {
  lTotal->setText(model_.lTotal());
  lTotal2->setText(model_.lTotal2());
}

void TformStatistic::mnMonthClick(PeriodPreset preset) {
  if (Busy()) return;
  TakeInputs();
  const bool ok = Run([&] { model_.mnMonthClick(preset, clock_.Now().date()); });
  ShowPeriod();
  Reloaded(ok);
}

void TformStatistic::dateToChange() {
  if (Busy()) return;
  TakeInputs();
  Reloaded(Run([this] { model_.dateToChange(); }));
}

void TformStatistic::cbUserChange() {
  if (Busy()) return;
  if (!TakeInputs()) return;
  Reloaded(Run([this] { model_.cbUserChange(); }));
}

void TformStatistic::RepaintTable() {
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

// Task selection.

void TformStatistic::BuildTaskLists() {
  model_.BuildTaskLists(catalogue_);

  TaskTreePictures pictures;
  QList<QIcon> images;
  pictures.enabled = services_.showIcons && services_.showIcons();
  const core::SortedStrings* icons = nullptr;
  if (pictures.enabled) {
    if (services_.loadAppIcons) services_.loadAppIcons();
    images = {StatisticIcon(StatisticGlyph::None), StatisticIcon(StatisticGlyph::Total)};
    const QList<QIcon> groups =
        services_.groupPictures ? services_.groupPictures() : QList<QIcon>();
    pictures.basePictures = int(images.size());
    pictures.groupPictures = int(groups.size());
    images += groups;
    if (services_.appIcons) images += services_.appIcons();
    icons = services_.iconList ? services_.iconList() : nullptr;
    if (icons) {
      pictures.iconIndex = [icons](const QString& application) {
        qsizetype index = 0;
        return core::FindTabKey(*icons, application, index) ? int(index) : -1;
      };
    }
  }
  const auto groupName =
      services_.groupName ? services_.groupName : std::function<QString(int)>(options::GroupName);

  for (QTreeWidget* tree : {TreeViewTask1, TreeViewTask2}) {
    const QSignalBlocker block(tree);
    tree->clear();
    const std::vector<TaskNode> nodes = BuildTaskNodes(model_.taskLists().slTaskSortedGroup(),
                                                       tree == TreeViewTask2, groupName, pictures);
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
    tree->setIconSize(QSize(16, 16));
    if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
  }
  // Without pictures the trees have no room for them either.
  if (!pictures.enabled) {
    for (QTreeWidget* tree : {TreeViewTask1, TreeViewTask2}) tree->setIconSize(QSize(0, 0));
  }
  cbTask1->setText(GetSelectedText(TreeViewTask1));
  cbTask2->setText(GetSelectedText(TreeViewTask2));
}

QString TformStatistic::GetSelectedKey(const QTreeWidget* tree) const {
  const QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
  if (!item) return {};
  return TaskNodeKey(NodeKeyText(NodeKind(item), item->text(0)), item->parent() != nullptr,
                     item->data(0, Qt::UserRole).toInt(), model_.taskLists().slTaskSortedGroup());
}

QString TformStatistic::GetSelectedText(const QTreeWidget* tree) const {
  const QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
  return item ? item->text(0) : QString();
}

void TformStatistic::TreeViewTask1Change() { cbUserChange(); }

void TformStatistic::TreeViewTask1AfterSelect() { RepaintTable(); }

void TformStatistic::cbTask1KeyUp(ComboTreeEdit* edit, int key) {
  if (key != Qt::Key_Down && key != Qt::Key_Up) return;
  {
    // One reload for the step, not one for the selection change and one for the key.
    const QSignalBlocker block(edit->tree());
    StepTreeSelection(edit->tree(), key == Qt::Key_Down);
  }
  cbUserChange();
}

void TformStatistic::SetTaskRowHeight(int height) {
  const bool compare = height >= StatisticSettings::kTaskRowHeightCompare;
  pHeaderTask->setFixedHeight(compare ? StatisticSettings::kTaskRowHeightCompare
                                      : StatisticSettings::kTaskRowHeight);
  for (QWidget* w : std::initializer_list<QWidget*>{lTaskCompare, cbTask2, lTotal2})
    w->setVisible(compare);
  // The main edit stays where it is when the compare line opens or closes.
  if (auto* grid = qobject_cast<QGridLayout*>(pHeaderTask->layout()))
    grid->setColumnMinimumWidth(
        1, std::max(lSelectTask->sizeHint().width(), lTaskCompare->sizeHint().width()));
}

void TformStatistic::btDownUpClick() {
  CloseDropDowns();
  if (pHeaderTask->maximumHeight() >= StatisticSettings::kTaskRowHeightCompare) {
    SetTaskRowHeight(StatisticSettings::kTaskRowHeight);
    {
      const QSignalBlocker block(TreeViewTask2);
      if (TreeViewTask2->topLevelItemCount() > 0)
        TreeViewTask2->setCurrentItem(TreeViewTask2->topLevelItem(0));
    }
    model_.SetTaskKeys(model_.Task1Key(), kNone);
    cbUserChange();
    lTotal2->clear();
  } else {
    SetTaskRowHeight(StatisticSettings::kTaskRowHeightCompare);
  }
  UpdatePanels();
}

void TformStatistic::btCustomizeTasksClick() {
  CloseDropDowns();
  if (!services_.customizeTasks) {
    // Built without the options dialog: say so rather than leave a dead button.
    QMessageBox::information(this, QStringLiteral("Horalog 2.0"), LangString(sNoOptionsDialog));
    return;
  }
  if (!services_.customizeTasks()) return;
  SetBusy(true);
  try {
    BuildTaskLists();
  } catch (...) {
    SetBusy(false);
    throw;
  }
  SetBusy(false);
  cbUserChange();
}

// Painting.

void TformStatistic::RxDrawGridDrawCell(QPainter& painter, const QRect& rect, int column,
                                        int row) const {
  const QString cell = model_.Cells(column, row);
  const bool compare = model_.Task2Key() != kNone;
  const QColor buttonText = palette().color(QPalette::ButtonText);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect, kWhite);
  QFont normal = lNormalFont->font();

  if (column == 7) {
    const WeekCellTexts t = SplitWeekCell(cell);
    normal.setBold(true);
    painter.setFont(normal);
    if (!compare) {
      painter.setPen(buttonText);
      DrawText(painter, rect, t.week1, Qt::AlignHCenter);
    } else {
      painter.setPen(buttonText);
      DrawText(painter, Band(rect, 17, 0), t.week2, Qt::AlignHCenter);
      painter.setPen(kGrey);
      DrawText(painter, Band(rect, 0, 15), t.week1, Qt::AlignHCenter);
    }
    return;
  }

  const DayCellTexts t = SplitDayCell(cell);
  QColor labelColour = lSmallFont->palette().color(QPalette::WindowText);
  switch (DayLabelMark(t.time1, edMark2->value(), edMark3->value())) {
    case DayMark::Plain:
      break;
    case DayMark::NotWorked:
      labelColour = markColours_[0];
      break;
    case DayMark::Mark2:
      labelColour = markColours_[1];
      break;
    case DayMark::Mark3:
      labelColour = markColours_[2];
      break;
  }
  painter.setFont(lSmallFont->font());
  painter.setPen(labelColour);
  DrawText(painter, Band(rect, 0, 25), t.label, Qt::AlignRight);

  painter.setFont(normal);
  if (!compare) {
    painter.setPen(buttonText);
    DrawText(painter, Band(rect, 10, 0), t.time1, Qt::AlignHCenter);
  } else {
    painter.setPen(buttonText);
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

void TformStatistic::gridWeekDrawCell(QPainter& painter, const QRect& rect, int column) const {
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  const QColor background = column == 7                                 ? kPink
                            : WeekendColumn(column, model_.weekStyle()) ? kSilver
                                                                        : kWhite;
  painter.fillRect(rect, background);
  dayTitles_ = model_.DayTitles();
  painter.setPen(Qt::black);
  if (column >= 0 && column < StatisticModel::kColumns)
    DrawText(painter, rect, dayTitles_[size_t(column)], Qt::AlignHCenter);
}

}  // namespace statistics

// The graph and detail pages.

namespace statistics {

void TformStatistic::CreateGraphPage() {
  Chart1 = Named(new QChartView(pageGraph), "Chart1");
  Chart1->setAccessibleName(LangString(sTimeHours));
  Chart1->setFrameShape(QFrame::Panel);
  Chart1->setFrameShadow(QFrame::Sunken);
  chart1_ = std::make_unique<BarChart>(Chart1);
  auto* page = new QVBoxLayout(pageGraph);
  page->setContentsMargins(4, 0, 4, 0);
  page->addWidget(Chart1);
  // The bar under the mouse or chosen with the arrow keys tells its day and times here.
  lBarValue = Named(new QLabel(Chart1), "lBarValue");
  lBarValue->setAutoFillBackground(true);
  lBarValue->setMargin(2);
  lBarValue->move(70, 4);
  lBarValue->hide();
  Chart1->setFocusPolicy(Qt::StrongFocus);
  Chart1->installEventFilter(this);
  int series = 0;
  for (QBarSet* set : {chart1_->Series1, chart1_->Series2}) {
    connect(set, &QBarSet::clicked, this,
            [this, series](int index) { Chart1ClickSeries(series, index); });
    connect(set, &QBarSet::hovered, this, [this](bool on, int index) {
      Chart1->viewport()->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
      ShowBar(on ? index : -1);
    });
    ++series;
  }
}

void TformStatistic::ShowBar(int index) {
  const std::vector<ChartBar> bars = ChartBars(model_);
  for (QBarSet* set : {chart1_->Series1, chart1_->Series2}) set->deselectAllBars();
  if (index < 0 || size_t(index) >= bars.size()) {
    lBarValue->hide();
    Chart1->setToolTip(QString());
    return;
  }
  const QString text =
      BarText(bars[size_t(index)], model_.Task2Key() != kNone, GetSelectedText(TreeViewTask2));
  lBarValue->setText(text);
  lBarValue->adjustSize();
  lBarValue->show();
  lBarValue->raise();
  Chart1->setToolTip(text);
  chart1_->Series1->selectBar(index);
  if (model_.Task2Key() != kNone) chart1_->Series2->selectBar(index);
}

void TformStatistic::CreateDetailPage() {
  auto* header = new QHBoxLayout(pDetail);
  header->setContentsMargins(4, 2, 4, 2);
  header->setSpacing(2);
  btDetailPage0 =
      PageButton(pDetail, "btDetailPage0", QStringLiteral("Table detail"), StatisticGlyph::Table);
  btDetailPage1 =
      PageButton(pDetail, "btDetailPage1", QStringLiteral("Chart detail"), StatisticGlyph::Detail);
  auto* views = new QButtonGroup(this);
  views->addButton(btDetailPage0, 0);
  views->addButton(btDetailPage1, 1);
  btDetailPage0->setChecked(true);
  btRotate = PageButton(pDetail, "btRotate", QStringLiteral("Rotate chart"), StatisticGlyph::None);
  btRotate->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  btRotate->hide();
  lTotal_ = Named(new QLabel(pDetail), "lTotal_");
  lTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  header->addWidget(btDetailPage0);
  header->addWidget(btDetailPage1);
  header->addSpacing(6);
  header->addWidget(btRotate);
  header->addStretch(1);
  header->addWidget(lTotal_);
  // A click and a screen reader's Toggle both check a view button: the view follows its check.
  connect(views, &QButtonGroup::idToggled, this, [this](int view, bool checked) {
    if (checked && view != detailPage_) ShowDetailView(view);
  });
  connect(btRotate, &QToolButton::clicked, this, [this] { btRotateClick(); });

  Notebook2 = Named(new QStackedWidget(pageDetail), "Notebook2");
  ListView = Named(new QTreeWidget(Notebook2), "ListView");
  ListView->setColumnCount(2);
  ListView->setHeaderLabels({QStringLiteral("Task name"), QStringLiteral("Worked time")});
  ListView->setRootIsDecorated(false);
  ListView->setUniformRowHeights(true);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->setSortingEnabled(false);
  ListView->setIconSize(QSize(16, 16));
  ListView->header()->setSectionsClickable(false);
  ListView->header()->setStretchLastSection(false);
  ListView->setColumnWidth(0, 300);
  ListView->setColumnWidth(1, 100);
  ListView->setAccessibleName(QStringLiteral("Table detail"));

  auto* pieView = new QWidget(Notebook2);
  pieView->setObjectName(QStringLiteral("pieView"));
  Chart2 = Named(new QChartView(pieView), "Chart2");
  Chart2->setAccessibleName(QStringLiteral("Chart detail"));
  Chart2->setFrameShape(QFrame::NoFrame);
  Chart2->setRenderHint(QPainter::Antialiasing);
  auto* pie = new QChart;
  pie->setAnimationOptions(QChart::NoAnimation);
  pie->setBackgroundRoundness(0);
  pie->setMargins(QMargins(4, 4, 4, 4));
  Series3 = new QPieSeries;
  Series3->setObjectName(QStringLiteral("Series3"));
  Series3->setPieStartAngle(90);
  Series3->setPieEndAngle(90 + 360);
  Series3->setPieSize(0.85);
  pie->addSeries(Series3);
  // The chart's own legend can neither scroll nor show a long entry whole: a list beside the
  // pie does both, and a screen reader reads it.
  pie->legend()->hide();
  Chart2->setChart(pie);
  lvLegend = Named(new QTreeWidget(pieView), "lvLegend");
  lvLegend->setColumnCount(3);
  lvLegend->setRootIsDecorated(false);
  lvLegend->setUniformRowHeights(true);
  // The share and the time come first, so that a long name, shown whole, never pushes them
  // out of sight.
  lvLegend->setTextElideMode(Qt::ElideNone);
  lvLegend->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvLegend->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvLegend->setMouseTracking(true);
  lvLegend->setHeaderLabels(
      {QStringLiteral("Share"), QStringLiteral("Time"), QStringLiteral("Task")});
  lvLegend->setAccessibleName(LangString(sLegend));
  lvLegend->header()->setStretchLastSection(false);
  lvLegend->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lvLegend->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  lvLegend->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  auto* pieRow = new QHBoxLayout(pieView);
  pieRow->setContentsMargins(0, 0, 0, 0);
  pieRow->addWidget(Chart2, 3);
  pieRow->addWidget(lvLegend, 2);
  connect(Series3, &QPieSeries::clicked, this,
          [this](QPieSlice* slice) { Chart2ClickSeries(int(Series3->slices().indexOf(slice))); });
  connect(Series3, &QPieSeries::hovered, this, [this](QPieSlice* slice, bool on) {
    const int index = int(Series3->slices().indexOf(slice));
    Chart2MouseMove(on ? index : -1);
    Chart2->viewport()->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The name, time and share where the mouse is; the legend shows which entry it is.
    Chart2->setToolTip(on ? SliceText(index) : QString());
    if (QTreeWidgetItem* item = on ? lvLegend->topLevelItem(index) : nullptr)
      lvLegend->scrollToItem(item);
  });
  // An entry of the legend under the mouse or chosen with the keys lifts its slice out.
  const auto lift = [this](int index) {
    const QList<QPieSlice*> slices = Series3->slices();
    for (int i = 0; i < slices.size(); ++i) slices[i]->setExploded(i == index);
  };
  connect(lvLegend, &QTreeWidget::itemEntered, this,
          [this, lift](QTreeWidgetItem* item) { lift(lvLegend->indexOfTopLevelItem(item)); });
  connect(lvLegend, &QTreeWidget::currentItemChanged, this,
          [this, lift](QTreeWidgetItem* item) { lift(lvLegend->indexOfTopLevelItem(item)); });
  connect(lvLegend, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    Chart2ClickSeries(lvLegend->indexOfTopLevelItem(item));
  });
  Shape1 = Named(new QFrame(Chart2), "Shape1");
  Shape1->setGeometry(540, 6, 22, 11);
  Shape1->setAutoFillBackground(true);
  Shape1->hide();

  Notebook2->addWidget(ListView);
  Notebook2->addWidget(pieView);
  auto* page = new QVBoxLayout(pageDetail);
  page->setContentsMargins(4, 0, 4, 0);
  page->addWidget(Notebook2);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(Notebook1, &QStackedWidget::currentChanged, this, [this] { UpdateTurning(); });

  formWait = new TformWait(this);

  // Ctrl+C and the context menu put the figures on the clipboard.
  const auto copyAction = [this](QAbstractItemView* view) {
    auto* action = new QAction(LangString(sCopy), view);
    action->setShortcut(QKeySequence::Copy);
    action->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(action, &QAction::triggered, this, [this, view] { CopyFigures(view); });
    return action;
  };
  acCopyTable = copyAction(RxDrawGrid);
  acCopyDetail = copyAction(ListView);
  acCopyLegend = copyAction(lvLegend);
}

QString TformStatistic::CopyText(QWidget* view) const {
  if (view == RxDrawGrid) {
    const auto shown = model_.DayTitles();
    std::array<QString, 8> titles;
    std::copy(shown.begin(), shown.end(), titles.begin());
    return WeekTableText(model_, titles, model_.Task2Key() != kNone);
  }
  const auto* tree = qobject_cast<const QTreeWidget*>(view);
  if (!tree) return {};
  QList<QStringList> rows;
  QStringList titles;
  for (int c = 0; c < tree->columnCount(); ++c) titles << tree->headerItem()->text(c);
  rows << titles;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < tree->columnCount(); ++c) cells << tree->topLevelItem(i)->text(c);
    rows << cells;
  }
  return TabSeparated(rows);
}

void TformStatistic::CopyFigures(QWidget* view) {
  QApplication::clipboard()->setText(CopyText(view));
}

void TformStatistic::FillChart() {
  const std::vector<ChartBar> bars = ChartBars(model_);
  const bool compare = model_.Task2Key() != kNone;
  chart1_->Fill(bars, compare);
  currentBar_ = -1;
  ShowBar(-1);
  // What the bars show, for a screen reader: each day with its times.
  QStringList described;
  for (const ChartBar& bar : bars)
    described << BarText(bar, compare, GetSelectedText(TreeViewTask2));
  Chart1->setAccessibleDescription(described.join(QStringLiteral("; ")));
}

void TformStatistic::Chart1ClickSeries(int /*series*/, int index) {
  ShowMessage(BarClickMessage(model_, index, GetSelectedText(TreeViewTask2)));
}

void TformStatistic::FillDetail() {
  if (fillingDetail_) return;
  fillingDetail_ = true;
  const auto done = qScopeGuard([this] {
    // Hidden also after a failure, so the window never stays up with nothing to wait for.
    formWait->hide();
    fillingDetail_ = false;
  });
  Series3->clear();
  ListView->clear();
  lvLegend->clear();
  Shape1->hide();
  lTotal_->clear();
  formWait->Start();

  double grandTotal = 0;
  try {
    // No wait cursor here: the progress window's Cancel must look clickable.
    grandTotal = model_.CollectTaskTotals(*formWait);
  } catch (const core::Error& e) {
    formWait->hide();
    ShowError(e.message());
    return;
  }
  const bool cancelled = formWait->Cancelled();
  if (cancelled) {
    // Totals of part of the tasks would read as the period's result: nothing is shown.
    lTotal_->setText(LangString(sGatheringCancelled));
    lTotal_->setAccessibleName(lTotal_->text());
    return;
  }

  // Largest first, as slTaskDetail; the numbers themselves, since the five decimals of the
  // sorted text lines read back a second short (two hours would list as 01:59:59).
  const std::vector<TaskTotal>& totals = model_.taskTotals();
  const int last = std::max(int(totals.size()) - 1, 0);
  formWait->SetText(localisation::LangString(152));
  formWait->SetRange(0, last);
  formWait->SetPosition(last);
  formWait->ProcessEvents();

  const std::vector<QColor> colours = SliceColours(int(totals.size()));
  const core::SortedStrings* icons = services_.iconList ? services_.iconList() : nullptr;
  const QList<QIcon> images = icons && services_.appIcons ? services_.appIcons() : QList<QIcon>();
  QList<QTreeWidgetItem*> items;
  QList<QPieSlice*> slices;
  int position = last;
  for (const TaskTotal& total : totals) {
    const double value = total.total;
    const QString& name = total.name;
    auto* slice = new QPieSlice(SliceLabel(name, value), value);
    slice->setBorderColor(Qt::transparent);
    slice->setBorderWidth(0);
    slice->setColor(colours[size_t(slices.size())]);
    slice->setExplodeDistanceFactor(0.06);
    slices.push_back(slice);
    auto* item = new QTreeWidgetItem(QStringList{u' ' + name, core::FormatDuration(value)});
    item->setToolTip(0, name);  // the list is where a long name is read whole
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // The list is where long names are read: whole in the hint too.
    item->setToolTip(0, name);
    qsizetype index = 0;
    if (icons && core::FindTabKey(*icons, total.application, index) && index < images.size())
      item->setIcon(0, images[index]);
    items.push_back(item);
    formWait->SetPosition(std::max(--position, 0));
    formWait->ProcessEvents();
  }
  // The pie and its legend lay themselves out again on every change: they get their slices
  // at once, which makes a year's detail many times faster.
  Series3->append(slices);
  ListView->addTopLevelItems(items);
  lTotal_->setText(localisation::LangString(153) + QStringLiteral(": ") +
                   StatisticModel::PeriodTotalText(grandTotal));
  lTotal_->setAccessibleName(lTotal_->text());

  lvLegend->setFont(lNormalFont->font());
  QList<QTreeWidgetItem*> entries;
  for (int i = 0; i < int(totals.size()); ++i) {
    QPixmap swatch(12, 12);
    swatch.fill(colours[size_t(i)]);
    auto* entry = new QTreeWidgetItem(QStringList{ShareText(totals, i),
                                                  core::FormatDuration(totals[size_t(i)].total),
                                                  totals[size_t(i)].name});
    entry->setIcon(0, QIcon(swatch));
    entry->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    entry->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (int column = 0; column < 3; ++column) entry->setToolTip(column, SliceText(i));
    entries.push_back(entry);
  }
  lvLegend->addTopLevelItems(entries);
  // What the pie shows, for a screen reader: each task with its time and share.
  QStringList described;
  for (int i = 0; i < int(totals.size()); ++i) described << SliceText(i).replace(u'\n', u' ');
  Chart2->setAccessibleDescription(described.join(QStringLiteral("; ")));
}

QString TformStatistic::SliceText(int index) const {
  const std::vector<TaskTotal>& totals = model_.taskTotals();
  if (index < 0 || size_t(index) >= totals.size()) return {};
  return totals[size_t(index)].name + u'\n' + core::FormatDuration(totals[size_t(index)].total) +
         QStringLiteral(", ") + ShareText(totals, index);
}

void TformStatistic::Chart2ClickSeries(int index) {
  ShowMessage(SliceClickMessage(model_.taskTotals(), index));
}

void TformStatistic::Chart2MouseMove(int slice) {
  if (slice < 0 || slice >= Series3->count() || btRotate->isChecked()) {
    Shape1->hide();
    return;
  }
  QPalette palette = Shape1->palette();
  palette.setColor(QPalette::Window, Series3->slices().at(slice)->color());
  Shape1->setPalette(palette);
  Shape1->move(Chart2->width() - Shape1->width() - 4, 6);
  Shape1->show();
  Shape1->raise();
}

void TformStatistic::ShowDetailView(int view) {
  detailPage_ = view == 1 ? 1 : 0;
  Notebook2->setCurrentIndex(detailPage_);
  (detailPage_ == 1 ? btDetailPage1 : btDetailPage0)->setChecked(true);
  btRotate->setVisible(detailPage_ == 1);
  UpdateTurning();
}

void TformStatistic::btDetailPage0Click() { ShowDetailView(0); }

void TformStatistic::btDetailPage1Click() { ShowDetailView(1); }

void TformStatistic::btRotateClick() {
  if (btRotate->isChecked()) Shape1->hide();
  UpdateTurning();
}

void TformStatistic::UpdateTurning() {
  // A pie nobody sees is not drawn: the timer runs only while the pie is on the screen.
  const bool turn = btRotate->isChecked() && isVisible() && Notebook1->currentIndex() == 2 &&
                    Notebook2->currentIndex() == 1;
  if (turn == Timer1->isActive()) return;
  if (turn) {
    turnStartAngle_ = Series3->pieStartAngle();
    turnStart_ = clock_.Monotonic();
    const QScreen* s = screen();
    Timer1->start(PieFrameMs(s ? s->refreshRate() : 0));
  } else {
    Timer1->stop();
  }
}

void TformStatistic::Timer1Timer() {
  // By the clock, not by ticks: the speed stays the designed one however often the timer
  // manages to fire.
  const double seconds = std::chrono::duration<double>(clock_.Monotonic() - turnStart_).count();
  const qreal angle = std::fmod(turnStartAngle_ + seconds * kPieDegreesPerSecond, 360.0);
  Series3->setPieStartAngle(angle);
  Series3->setPieEndAngle(angle + 360);
}

void TformStatistic::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  UpdateTurning();
}

void TformStatistic::ShowMessage(const QString& text) {
  if (showMessage)
    showMessage(windowTitle(), text);
  else
    QMessageBox::information(this, windowTitle(), text);
}

// Printing.

ReportTitleTexts TformStatistic::ReportTitle() const {
  ReportTitleTexts t;
  t.user = lUser->text() + QStringLiteral(": ") + cbUser->currentText();
  t.period = lPeriod->text() + QStringLiteral(": ") + dateFrom->text() + QStringLiteral(" - ") +
             dateTo->text();
  t.task1Caption = lSelectTask->text() + u':';
  t.task1 = cbTask1->text();
  t.total1 = lTotal->text();
  t.task2Caption = lTaskCompare->text() + u':';
  t.task2 = cbTask2->text();
  t.total2 = lTotal2->text();
  t.detailTotal = lTotal_->text();
  return t;
}

std::vector<DetailRow> TformStatistic::DetailRows() const {
  std::vector<DetailRow> rows;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ListView->topLevelItem(i);
    rows.push_back({item->text(0), item->text(1)});
  }
  return rows;
}

std::unique_ptr<reports::BandedReport> TformStatistic::CreateReport() {
  switch (Notebook1->currentIndex()) {
    case 1: {
      // The chart prints on white without its frame, at its size on the screen.
      const QImage picture = chart1_->Picture(Chart1->viewport()->size());
      return std::make_unique<TrepChart>(ReportTitle(), picture);
    }
    case 2:
      return std::make_unique<TrepDetail>(ReportTitle(), DetailRows());
    default: {
      std::vector<StatisticModel::Row> rows = model_.sgData();
      return std::make_unique<TrepStatistic>(ReportTitle(), model_.DayTitles(), std::move(rows));
    }
  }
}

void TformStatistic::btPrintClick() {
  std::unique_ptr<reports::BandedReport> report = CreateReport();
  Preview(*report);
}

void TformStatistic::Preview(reports::BandedReport& report) {
  if (preview) {
    preview(report);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(report.pageLayout);
  printer.setDocName(windowTitle());
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PreviewDialog"));
  dialog.setWindowTitle(windowTitle());
  const QDateTime printedAt = clock_.Now();
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [&report, printedAt](QPrinter* target) { report.Print(*target, printedAt); });
  // Saving as a PDF should not need a trip through the printer dialog.
  QToolBar* bar = dialog.findChild<QToolBar*>();
  QAction* save = nullptr;
  if (bar) {
    bar->addSeparator();
    save =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), LangString(sSaveAsPdf));
    save->setObjectName(QStringLiteral("acSavePdf"));
    connect(save, &QAction::triggered, &dialog,
            [this, &report, &dialog] { SaveReportPdf(report, &dialog); });
  }
  // A page and a half at the normal scale; on a small or scaled screen no more than its work
  // area, so that the whole dialog stays on the screen.
  if (const QScreen* s = screen())
    FitWindowToArea(dialog, QSize(760, 720), s->availableGeometry());
  else
    dialog.resize(760, 720);
  // A tool bar wider than the dialog hides its last buttons behind its overflow button: Print
  // and "Save as PDF..." then come first, where they stay in sight.
  if (bar) {
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    if (bar->sizeHint().width() > dialog.width() - margins.left() - margins.right()) {
      const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
      QList<QAction*> first;
      for (QAction* action : bar->actions())
        if (action->text() == printText) first << action;
      first << save;
      QAction* front = bar->actions().value(0);
      for (QAction* action : first) bar->insertAction(front, action);
      bar->insertSeparator(front);
    }
  }
  dialog.exec();
}

void TformStatistic::SaveReportPdf(reports::BandedReport& report, QWidget* parent) {
  QString file;
  if (choosePdfFile) {
    file = choosePdfFile();
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString caption = LangString(sSaveAsPdf);
    while (caption.endsWith(u'.')) caption.chop(1);
    file = QFileDialog::getSaveFileName(
        parent, caption, QDir(folder).filePath(windowTitle() + QStringLiteral(".pdf")),
        LangString(sPdfFiles));
  }
  if (file.isEmpty()) return;
  if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  try {
    report.SavePdf(file, windowTitle(), QStringLiteral("Horalog 2.0"), clock_.Now());
  } catch (const core::Error& e) {
    QMessageBox::critical(parent, windowTitle(), e.message());
  }
}

}  // namespace statistics
