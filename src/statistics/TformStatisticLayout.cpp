// The statistics window's controls and how they are laid out: the header with the pages,
// the user and the period; the task row; the pages; the options panel; the buttons.
#include "localisation/LangString.h"
#include "statistics/StatisticTexts.h"
#include "statistics/StatisticWidgets.h"
#include "statistics/TformStatistic.h"
#include "statistics/TformWait.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace statistics {

using localisation::LangString;

namespace {

// The user list's width, and how narrow it may become when long captions need the room.
constexpr int kUserWidth = 110;
constexpr int kUserNarrowest = 60;

}  // namespace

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
  for (TaskPicker* picker : {taskPicker1, taskPicker2}) picker->NameDropDown();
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

  taskPicker1 =
      new TaskPicker({"lSelectTask", "TreeViewTask1", "cbTask1", "lTotal"}, QStringLiteral("Task"),
                     QStringLiteral("Select task from list"), pHeaderTask);
  taskPicker2 = new TaskPicker({"lTaskCompare", "TreeViewTask2", "cbTask2", "lTotal2"},
                               QStringLiteral("Compare"), QStringLiteral("Select task to compare"),
                               pHeaderTask);
  lSelectTask = taskPicker1->caption;
  TreeViewTask1 = taskPicker1->tree;
  cbTask1 = taskPicker1->edit;
  lTotal = taskPicker1->total;
  lTaskCompare = taskPicker2->caption;
  TreeViewTask2 = taskPicker2->tree;
  cbTask2 = taskPicker2->edit;
  lTotal2 = taskPicker2->total;
  for (ComboTreeEdit* e : {cbTask1, cbTask2}) {
    connect(e->tree(), &QTreeWidget::currentItemChanged, this, [this] { TreeViewTask1Change(); });
    connect(e, &ComboTreeEdit::afterSelect, this, [this] { TreeViewTask1AfterSelect(); });
    connect(e, &ComboTreeEdit::keyUp, this, [this, e](int key) { cbTask1KeyUp(e, key); });
  }
  grid->addWidget(btDownUp, 0, 0);
  grid->addWidget(taskPicker1, 0, 1);
  grid->addWidget(taskPicker2, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowMinimumHeight(0, 23);
  SetTaskRowHeight(StatisticSettings::kTaskRowHeight);
}

void TformStatistic::CreatePages() {
  Notebook1 = Named(new QStackedWidget(this), "Notebook1");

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

  pageGrid = new WeekTablePage(
      model_,
      [this](QPainter& painter, const QRect& rect, int column, int row) {
        RxDrawGridDrawCell(painter, rect, column, row);
      },
      [this](QPainter& painter, const QRect& rect, int column) {
        gridWeekDrawCell(painter, rect, column);
      },
      Notebook1);
  pageGraph = new GraphPage(
      model_, [this] { return GetSelectedText(TreeViewTask2); },
      [this](const QString& text) { ShowMessage(text); }, Notebook1);
  formWait = new TformWait(this);
  pageDetail =
      new DetailPage(model_, clock_, formWait, lNormalFont->font(),
                     {.iconList = services_.iconList,
                      .appIcons = services_.appIcons,
                      .showError = [this](const QString& e) { ShowError(e); },
                      .showMessage = [this](const QString& t) { ShowMessage(t); },
                      .inFront = [this] { return isVisible() && Notebook1->currentIndex() == 2; }},
                     Notebook1);
  pDetail = pageDetail->pDetail;
  Notebook1->addWidget(pageGrid);
  Notebook1->addWidget(pageGraph);
  Notebook1->addWidget(pageDetail);
  connect(Notebook1, &QStackedWidget::currentChanged, this,
          [this] { pageDetail->UpdateTurning(); });
  connect(Notebook1, &QStackedWidget::currentChanged, this, [this] { Notebook1PageChanged(); });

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
  acCopyTable = copyAction(pageGrid->RxDrawGrid);
  acCopyDetail = copyAction(pageDetail->ListView);
  acCopyLegend = copyAction(pageDetail->lvLegend);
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

}  // namespace statistics
