#include "statistics/DetailPage.h"

#include "core/Durations.h"
#include "core/Error.h"
#include "localisation/LangString.h"
#include "statistics/StatisticChartView.h"
#include "statistics/StatisticCharts.h"
#include "statistics/StatisticSettings.h"
#include "statistics/StatisticTexts.h"
#include "statistics/StatisticWidgets.h"
#include "statistics/TformWait.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace statistics {

using localisation::LangString;

DetailPage::DetailPage(StatisticModel& model, const core::Clock& clock, TformWait* formWait,
                       const QFont& listFont, Hooks hooks, QWidget* parent)
    : QWidget(parent),
      model_(model),
      clock_(clock),
      formWait_(formWait),
      listFont_(listFont),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("Detail"));
  pDetail = Named(new QFrame(this), "pDetail");
  pDetail->setFixedHeight(StatisticSettings::kTaskRowHeight);
  pDetail->hide();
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

  Notebook2 = Named(new QStackedWidget(this), "Notebook2");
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
  Chart2 = Named(new PieChart(pieView), "Chart2");
  Chart2->setAccessibleName(QStringLiteral("Chart detail"));
  Series3 = Chart2->series();
  // The legend is a list beside the pie: it scrolls, shows a long entry whole, and a screen
  // reader reads it.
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
  Chart2->clicked = [this](int index) { Chart2ClickSeries(index); };
  Chart2->hovered = [this](int index) {
    const bool on = index >= 0;
    Chart2MouseMove(index);
    // The name, time and share where the mouse is; the legend shows which entry it is.
    Chart2->setToolTip(on ? SliceText(index) : QString());
    if (QTreeWidgetItem* item = on ? lvLegend->topLevelItem(index) : nullptr)
      lvLegend->scrollToItem(item);
  };
  // An entry of the legend under the mouse or chosen with the keys lifts its slice out.
  const auto lift = [this](int index) { Series3->SetExploded(index); };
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
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 0, 4, 0);
  page->addWidget(Notebook2);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void DetailPage::ApplyLanguageTexts() {
  lvLegend->setAccessibleName(LangString(sLegend));
  for (QWidget* w : std::initializer_list<QWidget*>{btDetailPage0, btDetailPage1, btRotate})
    w->setAccessibleName(w->toolTip());
  ListView->setAccessibleName(btDetailPage0->toolTip());
  Chart2->setAccessibleName(btDetailPage1->toolTip());
}

void DetailPage::FillDetail() {
  if (fillingDetail_) return;
  fillingDetail_ = true;
  const auto done = qScopeGuard([this] {
    // Hidden also after a failure, so the window never stays up with nothing to wait for.
    formWait_->hide();
    fillingDetail_ = false;
  });
  Series3->Clear();
  ListView->clear();
  lvLegend->clear();
  Shape1->hide();
  lTotal_->clear();
  formWait_->Start();

  double grandTotal = 0;
  try {
    // No wait cursor here: the progress window's Cancel must look clickable.
    grandTotal = model_.CollectTaskTotals(*formWait_);
  } catch (const core::Error& e) {
    formWait_->hide();
    hooks_.showError(e.message());
    return;
  }
  const bool cancelled = formWait_->Cancelled();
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
  formWait_->SetText(localisation::LangString(152));
  formWait_->SetRange(0, last);
  formWait_->SetPosition(last);
  formWait_->ProcessEvents();

  const std::vector<QColor> colours = SliceColours(int(totals.size()));
  const core::SortedStrings* icons = hooks_.iconList ? hooks_.iconList() : nullptr;
  const QList<QIcon> images = icons && hooks_.appIcons ? hooks_.appIcons() : QList<QIcon>();
  QList<QTreeWidgetItem*> items;
  std::vector<PieSeries::Slice> slices;
  int position = last;
  for (const TaskTotal& total : totals) {
    const double value = total.total;
    const QString& name = total.name;
    slices.push_back({SliceLabel(name, value), value, colours[slices.size()]});
    auto* item = new QTreeWidgetItem(QStringList{u' ' + name, core::FormatDuration(value)});
    item->setToolTip(0, name);  // the list is where a long name is read whole
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // The list is where long names are read: whole in the hint too.
    item->setToolTip(0, name);
    qsizetype index = 0;
    if (icons && core::FindTabKey(*icons, total.application, index) && index < images.size())
      item->setIcon(0, images[index]);
    items.push_back(item);
    formWait_->SetPosition(std::max(--position, 0));
    formWait_->ProcessEvents();
  }
  // The pie and its legend lay themselves out again on every change: they get their slices
  // at once, which makes a year's detail many times faster.
  Series3->Append(std::move(slices));
  ListView->addTopLevelItems(items);
  lTotal_->setText(localisation::LangString(153) + QStringLiteral(": ") +
                   StatisticModel::PeriodTotalText(grandTotal));
  lTotal_->setAccessibleName(lTotal_->text());

  lvLegend->setFont(listFont_);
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

QString DetailPage::SliceText(int index) const {
  const std::vector<TaskTotal>& totals = model_.taskTotals();
  if (index < 0 || size_t(index) >= totals.size()) return {};
  return totals[size_t(index)].name + u'\n' + core::FormatDuration(totals[size_t(index)].total) +
         QStringLiteral(", ") + ShareText(totals, index);
}

void DetailPage::Chart2ClickSeries(int index) {
  hooks_.showMessage(SliceClickMessage(model_.taskTotals(), index));
}

void DetailPage::Chart2MouseMove(int slice) {
  if (slice < 0 || slice >= Series3->count() || btRotate->isChecked()) {
    Shape1->hide();
    return;
  }
  QPalette palette = Shape1->palette();
  palette.setColor(QPalette::Window, Series3->Colour(slice));
  Shape1->setPalette(palette);
  Shape1->move(Chart2->width() - Shape1->width() - 4, 6);
  Shape1->show();
  Shape1->raise();
}

void DetailPage::ShowDetailView(int view) {
  detailPage_ = view == 1 ? 1 : 0;
  Notebook2->setCurrentIndex(detailPage_);
  (detailPage_ == 1 ? btDetailPage1 : btDetailPage0)->setChecked(true);
  btRotate->setVisible(detailPage_ == 1);
  UpdateTurning();
}

void DetailPage::btRotateClick() {
  if (btRotate->isChecked()) Shape1->hide();
  UpdateTurning();
}

void DetailPage::UpdateTurning() {
  // A pie nobody sees is not drawn: the timer runs only while the pie is on the screen.
  const bool turn =
      btRotate->isChecked() && hooks_.inFront && hooks_.inFront() && Notebook2->currentIndex() == 1;
  if (turn == Timer1->isActive()) return;
  if (turn) {
    turnStartAngle_ = Series3->StartAngle();
    turnStart_ = clock_.Monotonic();
    const QScreen* s = screen();
    Timer1->start(PieFrameMs(s ? s->refreshRate() : 0));
  } else {
    Timer1->stop();
  }
}

void DetailPage::Timer1Timer() {
  // By the clock, not by ticks: the speed stays the designed one however often the timer
  // manages to fire.
  const double seconds = std::chrono::duration<double>(clock_.Monotonic() - turnStart_).count();
  const qreal angle = std::fmod(turnStartAngle_ + seconds * kPieDegreesPerSecond, 360.0);
  Series3->SetStartAngle(angle);
}

std::vector<DetailRow> DetailPage::DetailRows() const {
  std::vector<DetailRow> rows;
  for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ListView->topLevelItem(i);
    rows.push_back({item->text(0), item->text(1)});
  }
  return rows;
}

}  // namespace statistics
