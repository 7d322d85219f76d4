#include "tracker/StatusPanels.h"

#include <QFontMetrics>
#include <QHBoxLayout>

#include <algorithm>

namespace tracker {

StatusPanels::StatusPanels(const std::vector<Panel>& panels, QWidget* parent) : QFrame(parent) {
  // The panels are filled by code; a translator leaves them alone.
  setProperty("lexorOwnsParts", true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (size_t i = 0; i < panels.size(); ++i) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(panels[i].alignment | Qt::AlignVCenter);
    label->setFixedWidth(panels[i].width);
    designWidths_.push_back(panels[i].width);
    label->setObjectName(QStringLiteral("panel%1").arg(i));
    label->setMargin(0);
    label->setIndent(1);
    // Opaque: a new time each second repaints the panel alone, not the window behind it.
    label->setAutoFillBackground(true);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(label);
    labels_.push_back(label);
  }
  layout->addStretch(1);
  simple_ = new QLabel(this);
  simple_->setObjectName(QStringLiteral("simpleText"));
  simple_->setFrameShape(QFrame::Panel);
  simple_->setFrameShadow(QFrame::Sunken);
  simple_->setAutoFillBackground(true);
  simple_->setIndent(2);
  simple_->hide();
}

void StatusPanels::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A panel of fixed width and height: a new text repaints it and asks the bar for no new
  // layout, which a panel of free height would do with every text.
  for (QLabel* label : labels_) label->setFixedHeight(height());
}

void StatusPanels::setSimpleMode(bool simple) {
  simple_->setGeometry(rect());
  simple_->setVisible(simple);
  simple_->raise();
}

void StatusPanels::SetPanelWidth(int index, int width) {
  panel(index)->setFixedWidth(std::max(0, width));
}

int StatusPanels::FitPanel(int index, const QStringList& samples) {
  QLabel* label = panel(index);
  const QFontMetrics metrics(label->font());
  int needed = 0;
  for (const QString& s : samples) needed = std::max(needed, metrics.horizontalAdvance(s));
  // the sunken frame on both sides, the indent, and a pixel of air
  needed += 2 * label->frameWidth() + 2 * std::max(0, label->indent()) + 2;
  const int width = std::max(designWidths_.at(size_t(index)), needed);
  label->setFixedWidth(width);
  return width;
}

QString StatusPanels::panelText(int index) const { return labels_.at(size_t(index))->text(); }

void StatusPanels::setPanelText(int index, const QString& text) {
  QLabel* label = labels_.at(size_t(index));
  if (label->text() == text) return;
  if (!label->isVisible() || !label->updatesEnabled()) {
    label->setText(text);
    return;
  }
  // A shown panel is painted and put on the screen at once, within the step that changed it.
  // Left to itself, the label would ask for that through the event queue, which wakes the
  // event loop once more every second for the same work.
  label->setAttribute(Qt::WA_UpdatesDisabled, true);
  label->setText(text);
  label->setAttribute(Qt::WA_UpdatesDisabled, false);
  label->repaint();
}

}  // namespace tracker
