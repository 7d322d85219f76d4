#include "statistics/GraphPage.h"

#include "localisation/LangString.h"
#include "statistics/StatisticChartView.h"
#include "statistics/StatisticCharts.h"
#include "statistics/StatisticTexts.h"
#include "statistics/StatisticWidgets.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace statistics {

using localisation::LangString;

GraphPage::GraphPage(const StatisticModel& model, std::function<QString()> compareName,
                     std::function<void(const QString&)> showMessage, QWidget* parent)
    : QWidget(parent),
      model_(model),
      compareName_(std::move(compareName)),
      showMessage_(std::move(showMessage)) {
  setObjectName(QStringLiteral("Graph"));
  Chart1 = Named(new BarChart(this), "Chart1");
  Chart1->SetTimeTitle(LangString(sTimeHours));
  Chart1->setAccessibleName(LangString(sTimeHours));
  Chart1->setFrameShape(QFrame::Panel);
  Chart1->setFrameShadow(QFrame::Sunken);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 0, 4, 0);
  page->addWidget(Chart1);
  // The bar under the mouse or chosen with the arrow keys tells its day and times here.
  lBarValue = Named(new QLabel(Chart1), "lBarValue");
  lBarValue->setAutoFillBackground(true);
  lBarValue->setMargin(2);
  lBarValue->move(70, 4);
  lBarValue->hide();
  // The label sits over the chart: the mouse goes through it to the bars.
  lBarValue->setAttribute(Qt::WA_TransparentForMouseEvents);
  Chart1->installEventFilter(this);
  Chart1->clicked = [this](int row, int index) { Chart1ClickSeries(row, index); };
  Chart1->hovered = [this](int index) { ShowBar(index); };
}

void GraphPage::ApplyLanguageTexts() {
  Chart1->SetTimeTitle(LangString(sTimeHours));
  Chart1->setAccessibleName(LangString(sTimeHours));
}

bool GraphPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Chart1 && event->type() == QEvent::KeyPress) {
    // The arrow keys walk the bars as the mouse does; Enter or Space tells the day as a click.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int count = Chart1->BarCount();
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
      return QWidget::eventFilter(watched, event);
    }
    if (count == 0) return true;
    currentBar_ = next;
    ShowBar(currentBar_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void GraphPage::ShowBar(int index) {
  const std::vector<ChartBar> bars = ChartBars(model_);
  if (index < 0 || size_t(index) >= bars.size()) {
    lBarValue->hide();
    Chart1->setToolTip(QString());
    Chart1->MarkBar(-1);
    return;
  }
  const bool compare = model_.Comparing();
  const QString text = BarText(bars[size_t(index)], compare, compareName_());
  lBarValue->setText(text);
  lBarValue->adjustSize();
  lBarValue->show();
  lBarValue->raise();
  Chart1->setToolTip(text);
  Chart1->MarkBar(index);
}

void GraphPage::FillChart() {
  const std::vector<ChartBar> bars = ChartBars(model_);
  const bool compare = model_.Comparing();
  Chart1->Fill(bars, compare);
  currentBar_ = -1;
  ShowBar(-1);
  // What the bars show, for a screen reader: each day with its times.
  QStringList described;
  for (const ChartBar& bar : bars) described << BarText(bar, compare, compareName_());
  Chart1->setAccessibleDescription(described.join(QStringLiteral("; ")));
}

void GraphPage::Chart1ClickSeries(int /*series*/, int index) {
  showMessage_(BarClickMessage(model_, index, compareName_()));
}

QImage GraphPage::Picture() const { return Chart1->Picture(Chart1->contentsRect().size()); }

}  // namespace statistics
