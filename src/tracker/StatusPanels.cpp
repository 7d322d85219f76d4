#include "tracker/StatusPanels.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tracker {
namespace {

// The characters of a running time.
constexpr char16_t kDigitChars[] = u"0123456789:";
constexpr std::size_t kDigitCount = 11;

std::ptrdiff_t DigitIndex(QChar c) {
  for (std::size_t i = 0; i < kDigitCount; ++i)
    if (c.unicode() == kDigitChars[i]) return std::ptrdiff_t(i);
  return -1;
}

}  // namespace

PanelLabel::Look PanelLabel::Current() const {
  Look look;
  look.font = font();
  look.text = palette().color(foregroundRole()).rgba();
  look.background = palette().color(backgroundRole()).rgba();
  // The text's area as the label lays it out: inside the frame, the indent on the aligned side.
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const Qt::Alignment a = alignment();
  const int indent = std::max(0, this->indent());
  if (a & Qt::AlignLeft) area.setLeft(area.left() + indent);
  if (a & Qt::AlignRight) area.setRight(area.right() - indent);
  look.area = area;
  look.alignment = int(a);
  look.ratio = devicePixelRatioF();
  return look;
}

void PanelLabel::Prepare() {
  const Look look = Current();
  if (prepared_ && look == look_) return;
  look_ = look;
  prepared_ = true;
  ++generation_;
  pictures_.clear();
  advances_.clear();
  const QFontMetricsF metrics(look.font);
  ascent_ = metrics.ascent();
  // The text stands in the middle of the area's height, as a label puts it.
  const qreal baseline = (look.area.height() - metrics.height()) / 2 + metrics.ascent();
  for (std::size_t i = 0; i < kDigitCount; ++i) {
    const QChar c(kDigitChars[i]);
    const qreal advance = metrics.horizontalAdvance(c);
    advances_.push_back(advance);
    for (const int width : {int(std::floor(advance)), int(std::ceil(advance))}) {
      QImage picture(QSize(std::max(1, width), std::max(1, look.area.height())) * look.ratio,
                     QImage::Format_ARGB32_Premultiplied);
      picture.setDevicePixelRatio(look.ratio);
      picture.fill(QColor::fromRgba(look.background));
      QPainter p(&picture);
      p.setFont(look.font);
      p.setPen(QColor::fromRgba(look.text));
      p.drawText(QPointF(0, baseline), QString(c));
      p.end();
      pictures_.push_back(picture);
    }
  }
}

const std::vector<QImage>& PanelLabel::Pictures() {
  Prepare();
  return pictures_;
}

std::vector<PanelLabel::Cell> PanelLabel::Cells(const QString& text) { return Cells(text, true); }

std::vector<PanelLabel::Cell> PanelLabel::Cells(const QString& text, bool lookAgain) {
  if (text.isEmpty() || layoutDirection() != Qt::LeftToRight || !isEnabled() ||
      textFormat() == Qt::RichText)
    return {};
  std::vector<std::ptrdiff_t> indexes;
  indexes.reserve(std::size_t(text.size()));
  for (const QChar c : text) {
    const std::ptrdiff_t i = DigitIndex(c);
    if (i < 0) return {};
    indexes.push_back(i);
  }
  if (lookAgain || !prepared_) Prepare();
  qreal width = 0;
  for (const std::ptrdiff_t i : indexes) width += advances_[std::size_t(i)];
  const QRect& area = look_.area;
  qreal x = area.left();
  if (look_.alignment & Qt::AlignRight)
    x = area.left() + area.width() - width;
  else if (look_.alignment & Qt::AlignHCenter)
    x = area.left() + (area.width() - width) / 2;
  // Each character from its place rounded to a pixel to the next one's: the cells tile.
  std::vector<Cell> cells;
  cells.reserve(indexes.size());
  for (const std::ptrdiff_t i : indexes) {
    const qreal advance = advances_[std::size_t(i)];
    const int left = qRound(x), right = qRound(x + advance);
    const bool wide = right - left > int(std::floor(advance));
    cells.push_back({std::size_t(i) * 2 + (wide ? 1 : 0), QPoint(left, area.top())});
    x += advance;
  }
  return cells;
}

bool PanelLabel::elided() const {
  return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > Current().area.width();
}

void PanelLabel::UpdateTip() { UpdateTip(Cells(text())); }

void PanelLabel::UpdateTip(const std::vector<Cell>& cells) {
  // A running time is measured from its characters' widths, known already: no text is laid
  // out each second for it.
  const QString shown = text();
  bool cut = false;
  if (!cells.empty()) {
    qreal width = 0;
    for (const QChar c : shown) width += advances_[std::size_t(DigitIndex(c))];
    cut = width > look_.area.width();
  } else {
    cut = elided();
  }
  const QString tip = cut ? shown : QString();
  if (toolTip() != tip) setToolTip(tip);
}

void PanelLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateTip();
}

void PanelLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateTip();
}

void PanelLabel::paintEvent(QPaintEvent* event) {
  const std::vector<Cell> cells = Cells(text());
  if (cells.empty()) {
    if (!elided()) {
      QLabel::paintEvent(event);
      return;
    }
    // A comment longer than the panel keeps its beginning, where a centred label would cut
    // both ends: it starts at the left and ends in "…".
    QPainter p(this);
    drawFrame(&p);
    const QRect area = contentsRect().adjusted(std::max(0, indent()), 0, 0, 0);
    p.setClipRect(contentsRect());
    style()->drawItemText(&p, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, area.width()),
                          foregroundRole());
    return;
  }
  // The background is filled already: the frame and the characters.
  QPainter p(this);
  drawFrame(&p);
  p.setClipRect(contentsRect());
  for (const Cell& cell : cells) p.drawImage(cell.at, pictures_[cell.picture]);
}

StatusPanels::StatusPanels(const std::vector<Panel>& panels, QWidget* parent) : QFrame(parent) {
  // The panels are filled by code; a translator leaves them alone.
  setProperty("lexorOwnsParts", true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (size_t i = 0; i < panels.size(); ++i) {
    auto* label = new PanelLabel(this);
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
  simple_ = new PanelLabel(this);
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
  PanelLabel* label = labels_.at(size_t(index));
  const QString before = label->text();
  if (before == text) return;
  if (!label->isVisible() || !label->updatesEnabled()) {
    label->setText(text);
    label->UpdateTip();
    return;
  }
  // Where the characters were and will be, for one look at the label's font, colours and
  // size (a new text changes none of them), taken with the old text when that was a time.
  const std::vector<PanelLabel::Cell> from = label->Cells(before);
  // The label is told its text without asking for a painting of its whole area: what is
  // painted, if anything, is decided below.
  label->setAttribute(Qt::WA_UpdatesDisabled, true);
  label->setText(text);
  label->setAttribute(Qt::WA_UpdatesDisabled, false);
  const std::vector<PanelLabel::Cell> to = label->Cells(text, from.empty());
  label->UpdateTip(to);
  if (QWindow* handle = label->window()->windowHandle(); handle && !handle->isExposed()) {
    // Nobody can see it (minimised, on another workspace): nothing is painted now. The
    // window paints the panel with its new text when it is uncovered.
    WatchExposure(handle);
    return;
  }
  // A shown panel changes the characters that changed: their new pictures on the display
  // server, or here the smallest area that holds them, painted with whatever else the
  // window paints in this turn of the event loop (one buffer for the compositor).
  if (!PlaceDigits(index, from, to)) label->update(ChangedArea(*label, from, to));
}

QRect StatusPanels::ChangedArea(PanelLabel& label, const std::vector<PanelLabel::Cell>& from,
                                const std::vector<PanelLabel::Cell>& to) {
  const QRect whole = label.rect();
  if (from.empty() || from.size() != to.size()) return whole;
  const std::vector<QImage>& pictures = label.madePictures();
  QRect changed;
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (from[i].at != to[i].at) return whole;
    if (from[i] == to[i]) continue;
    // The old character may be wider than the new one: both places are painted.
    for (const PanelLabel::Cell& cell : {from[i], to[i]})
      changed |=
          QRectF(QPointF(cell.at), pictures[cell.picture].deviceIndependentSize()).toAlignedRect();
  }
  return changed & label.contentsRect();
}

StatusPanels::~StatusPanels() = default;

void StatusPanels::KeepDigits(platform::Desktop& desktop) {
  desktop_ = &desktop;
  kept_.resize(labels_.size());
}

void StatusPanels::Send() {
  for (Kept& kept : kept_)
    if (kept.pictures) kept.pictures->Send();
}

bool StatusPanels::PlaceDigits(int index, const std::vector<PanelLabel::Cell>& before,
                               const std::vector<PanelLabel::Cell>& after) {
  if (!desktop_ || simple_->isVisible()) return false;
  PanelLabel* label = labels_.at(size_t(index));
  QWidget* window = label->window();
  const quintptr id = window->internalWinId();
  if (id == 0 || label->devicePixelRatioF() != 1.0) return false;
  // Only characters that change in their places: a longer time or a new layout is painted.
  if (after.empty() || before.size() != after.size()) return false;
  for (std::size_t i = 0; i < after.size(); ++i)
    if (before[i].at != after[i].at) return false;
  Kept& kept = kept_.at(size_t(index));
  if (kept.window != id || kept.generation != label->generation() || !kept.pictures) {
    kept.window = id;
    kept.generation = label->generation();
    platform::DesktopPictures* pictures = desktop_->Pictures();
    kept.pictures = pictures ? pictures->KeepPictures(id, label->Pictures()) : nullptr;
  }
  if (!kept.pictures) return false;
  // The window shown again after being covered may show what the toolkit painted last, which
  // is older than these digits: the panel is then painted anew.
  WatchExposure(window->windowHandle());
  const QPoint origin = label->mapTo(window, QPoint(0, 0));
  const QRect inside = label->contentsRect();
  const std::vector<QImage>& pictures = label->madePictures();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    const QRect cell(after[i].at, pictures[after[i].picture].size());
    if (!inside.contains(cell) || !kept.pictures->Place(after[i].picture, origin + after[i].at))
      return false;
  }
  return true;
}

void StatusPanels::WatchExposure(QWindow* handle) {
  if (!handle || watchedWindow_ == handle) return;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = handle;
  handle->installEventFilter(this);
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Expose) {
    for (PanelLabel* label : labels_) label->update();
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace tracker
