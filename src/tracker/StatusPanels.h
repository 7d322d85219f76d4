#pragma once

#include "platform/Desktop.h"
#include "platform/DesktopPictures.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <memory>
#include <vector>

class QWindow;

namespace tracker {

// A panel of a status bar. A text of digits and colons (a running time) is painted from
// pictures of its characters, laid out once for the font, the colours and the size: the same
// pictures that the display server can keep, so that the next second changes a digit there
// without anything painted here.
class PanelLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  struct Cell {
    std::size_t picture;  // index into Pictures()
    QPoint at;            // top left corner in the label
    bool operator==(const Cell&) const = default;
  };
  // Where each character of `text` goes; empty when the text is not one for pictures.
  std::vector<Cell> Cells(const QString& text);
  // The same; without `lookAgain`, for the font, colours and size of the last call.
  std::vector<Cell> Cells(const QString& text, bool lookAgain);
  // The pictures of the characters, made anew when the font, colours or size changed.
  const std::vector<QImage>& Pictures();
  // The pictures as last made, for cells just worked out.
  const std::vector<QImage>& madePictures() const { return pictures_; }
  // Grows by one each time the pictures are made anew.
  quint64 generation() const { return generation_; }
  // The text is longer than the panel: it is shown cut at the end, and whole as the tooltip.
  bool elided() const;
  // Gives the panel the whole text as its tooltip while the text is cut.
  void UpdateTip();
  // The same, with the cells of the text just worked out.
  void UpdateTip(const std::vector<Cell>& cells);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Look {
    QFont font;
    QRgb text = 0, background = 0;
    QRect area;
    int alignment = 0;
    qreal ratio = 1;
    bool operator==(const Look&) const = default;
  };
  Look Current() const;
  void Prepare();

  Look look_;
  bool prepared_ = false;
  std::vector<QImage> pictures_;  // two per character: its advance rounded down and up
  std::vector<qreal> advances_;
  qreal ascent_ = 0;
  quint64 generation_ = 0;
};

// A status bar of fixed-width text panels, as the classic status bar control had them; the
// last panel takes the rest of the width.
class StatusPanels : public QFrame {
  Q_OBJECT
 public:
  struct Panel {
    int width;
    Qt::Alignment alignment;
  };
  StatusPanels(const std::vector<Panel>& panels, QWidget* parent = nullptr);
  ~StatusPanels() override;

  QString panelText(int index) const;
  void setPanelText(int index, const QString& text);
  QLabel* panel(int index) const { return labels_.at(size_t(index)); }
  int panelWidth(int index) const { return panel(index)->width(); }
  void SetPanelWidth(int index, int width);
  // Widens the panel, never below its design width, so that each of `samples` fits in the
  // panel's font; returns the width.
  int FitPanel(int index, const QStringList& samples);

  // One text across the whole bar instead of the panels.
  void setSimpleMode(bool simple);
  bool simpleMode() const { return simple_->isVisibleTo(this); }
  QString simpleText() const { return simple_->text(); }
  // A text longer than the bar ends in "…"; its hint then gives it whole.
  void setSimpleText(const QString& text) {
    simple_->setText(text);
    simple_->UpdateTip();
  }

  // A new running time changes the digits on the display server where `desktop` can keep
  // pictures for the window. What was changed there waits for Send.
  void KeepDigits(platform::Desktop& desktop);
  void Send();
  // The display server keeps the pictures of panel `index` (for tests and measurements).
  bool digitsKept(int index) const {
    return size_t(index) < kept_.size() && kept_[size_t(index)].pictures != nullptr;
  }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The digits of panel `index` changed on the server; false when that could not be done
  // and the panel is to be painted.
  bool PlaceDigits(int index, const std::vector<PanelLabel::Cell>& before,
                   const std::vector<PanelLabel::Cell>& after);
  // What a new text changes in the label: the places of the characters that changed, or the
  // whole label when the text is not one of pictures or moved.
  static QRect ChangedArea(PanelLabel& label, const std::vector<PanelLabel::Cell>& from,
                           const std::vector<PanelLabel::Cell>& to);
  // The panels are painted anew when `handle` is uncovered.
  void WatchExposure(QWindow* handle);

  std::vector<PanelLabel*> labels_;
  std::vector<int> designWidths_;
  PanelLabel* simple_;
  platform::Desktop* desktop_ = nullptr;
  struct Kept {
    quintptr window = 0;
    quint64 generation = 0;
    std::unique_ptr<platform::WindowPictures> pictures;
  };
  std::vector<Kept> kept_;
  QPointer<QObject> watchedWindow_;
};

}  // namespace tracker
