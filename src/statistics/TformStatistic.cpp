#include "statistics/TformStatistic.h"

#include "core/Error.h"
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "options/TaskCatalogue.h"
#include "statistics/ReportPreview.h"
#include "statistics/StatisticCharts.h"
#include "statistics/StatisticTexts.h"
#include "statistics/StatisticWidgets.h"
#include "statistics/TaskTree.h"
#include "statistics/TformWait.h"
#include "statistics/TrepChart.h"
#include "statistics/TrepStatistic.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace statistics {

using localisation::LangString;

namespace {

const QString kNone = QStringLiteral("none");
const QColor kWhite(0xff, 0xff, 0xff);
const QColor kGrey(0x80, 0x80, 0x80);
constexpr int kWindowWidth = 571;
constexpr int kWindowHeight = 405;
// The user list's width, and how narrow it may become when long captions need the room.
constexpr int kUserWidth = 110;
constexpr int kUserNarrowest = 60;

}  // namespace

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
  pageGraph->ApplyLanguageTexts();
  pageDetail->ApplyLanguageTexts();
  for (DateField* d : {dateFrom, dateTo}) d->ApplyLanguageTexts();
  for (TaskPicker* picker : {taskPicker1, taskPicker2}) picker->ApplyLanguageTexts();

  FitHeaderRow();

  // Screen readers say what a sighted user reads.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           btOptions, btPrint, btClose, btCustomizeTasks, rbAmer, rbEuro})
    b->setAccessibleName(b->text());
  for (QWidget* w :
       std::initializer_list<QWidget*>{btPage0, btPage1, btPage2, btSelectPeriod, btDownUp})
    w->setAccessibleName(w->toolTip());
  NameSharedCaptions();
  for (QGroupBox* g : {gbFormat, gbMarkDays}) g->setAccessibleName(g->title());
  for (QLabel* l :
       {lUser, lPeriod, lFrom, lTo, lNotWorked, lMoreThan2, lHours2, lMoreThan3, lHours3})
    l->setAccessibleName(l->text());
  cbUser->setAccessibleName(lUser->text());
  // The field and its edit both report the focus: both say the caption.
  for (QWidget* from : std::initializer_list<QWidget*>{dateFrom, dateFrom->edit()})
    from->setAccessibleName(lFrom->text());
  for (QWidget* to : std::initializer_list<QWidget*>{dateTo, dateTo->edit()})
    to->setAccessibleName(lTo->text());
  pageGrid->gridWeek->setAccessibleName(LangString(sDaysOfWeek));
  pageGrid->RxDrawGrid->setAccessibleName(LangString(sWeekTable));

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

void TformStatistic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  pageDetail->UpdateTurning();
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
  s.detailPage = pageDetail->detailPage();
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
  pageDetail->ShowDetailView(s.detailPage);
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
  for (TaskPicker* picker : {taskPicker1, taskPicker2}) picker->ShowSelection();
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

void TformStatistic::RepaintTable() { pageGrid->Repaint(); }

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

  for (TaskPicker* picker : {taskPicker1, taskPicker2}) {
    picker->Fill(BuildTaskNodes(model_.taskLists().slTaskSortedGroup(), picker == taskPicker2,
                                groupName, pictures),
                 images, pictures.enabled);
  }
  for (TaskPicker* picker : {taskPicker1, taskPicker2}) picker->ShowSelection();
}

QString TformStatistic::GetSelectedKey(const QTreeWidget* tree) const {
  return SelectedTaskKey(tree, model_.taskLists().slTaskSortedGroup());
}

QString TformStatistic::GetSelectedText(const QTreeWidget* tree) const {
  return SelectedTaskText(tree);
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
  taskPicker2->setVisible(compare);
  // The main edit stays where it is when the compare line opens or closes.
  const int caption = std::max(lSelectTask->sizeHint().width(), lTaskCompare->sizeHint().width());
  for (QLabel* label : {lSelectTask, lTaskCompare}) label->setMinimumWidth(caption);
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
  WeekCellStyle style;
  style.normal = lNormalFont->font();
  style.small = lSmallFont->font();
  style.labelColour = lSmallFont->palette().color(QPalette::WindowText);
  style.text = palette().color(QPalette::ButtonText);
  style.marks = markColours_;
  style.mark2 = edMark2->value();
  style.mark3 = edMark3->value();
  PaintWeekCell(painter, rect, model_.Cells(column, row), column, model_.Task2Key() != kNone,
                style);
}

void TformStatistic::gridWeekDrawCell(QPainter& painter, const QRect& rect, int column) const {
  dayTitles_ = model_.DayTitles();
  const bool titled = column >= 0 && column < StatisticModel::kColumns;
  PaintDayTitle(painter, rect, font(), column, model_.weekStyle(),
                titled ? dayTitles_[size_t(column)] : QString());
}

// Copy.

QString TformStatistic::CopyText(QWidget* view) const {
  if (view == pageGrid->RxDrawGrid) {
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

void TformStatistic::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  pageDetail->UpdateTurning();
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
  t.detailTotal = pageDetail->lTotal_->text();
  return t;
}

std::unique_ptr<reports::BandedReport> TformStatistic::CreateReport() {
  switch (Notebook1->currentIndex()) {
    case 1: {
      // The chart prints on white without its frame, at its size on the screen.
      const QImage picture = pageGraph->Picture();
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
  PreviewReport(report, *this, clock_,
                [this, &report](QWidget* parent) { SaveReportPdf(report, parent); });
}

void TformStatistic::SaveReportPdf(reports::BandedReport& report, QWidget* parent) {
  statistics::SaveReportPdf(report, windowTitle(), clock_, choosePdfFile, parent);
}

}  // namespace statistics
