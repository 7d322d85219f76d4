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
#include "widgets/WindowFit.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>

namespace statistics {

using localisation::LangString;

namespace {

const QColor kWhite(0xff, 0xff, 0xff);
const QColor kGrey(0x80, 0x80, 0x80);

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

void TformStatistic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  pageDetail->UpdateTurning();
  if (!firstShow_) return;
  firstShow_ = false;
  if (const QScreen* s = screen()) FitToScreen(s->availableGeometry());
  FormShow();
}

void TformStatistic::FitToScreen(const QRect& area) {
  widgets::FitToScreen(*this, QSize(kWindowWidth, kWindowHeight), area);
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
  // Nothing is filled for a hidden page: the chart and the detail list fill when shown, and
  // the table takes the rows of a period read while another page showed.
  if (Notebook1->currentIndex() == 0) RepaintTable();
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
    model_.SetTaskKeys(model_.Task1Key(), kNoneKey);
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
  PaintWeekCell(painter, rect, model_.Cells(column, row), column, model_.Comparing(), style);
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
    return WeekTableText(model_, titles, model_.Comparing());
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
