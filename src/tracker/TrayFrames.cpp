#include "tracker/TrayFrames.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace tracker {

struct TrayFrames::Shown {
  std::vector<QIcon> frames;
  std::size_t index = 0;
};

// Paints whichever frame is current, so that the toolkit's own painting of the tray window
// shows what the server was last told to show.
class TrayFrames::CurrentFrameEngine : public QIconEngine {
 public:
  explicit CurrentFrameEngine(std::shared_ptr<const Shown> shown) : shown_(std::move(shown)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Current().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Current().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Current().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Current().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new CurrentFrameEngine(shown_); }
  QString key() const override { return QStringLiteral("HoralogCurrentFrame"); }

 private:
  const QIcon& Current() const {
    static const QIcon none;
    if (shown_->frames.empty()) return none;
    return shown_->frames[shown_->index % shown_->frames.size()];
  }
  std::shared_ptr<const Shown> shown_;
};

TrayFrames::TrayFrames(QSystemTrayIcon& tray, platform::Desktop& desktop, QIcon still,
                       FindWindow find)
    : tray_(tray),
      desktop_(desktop),
      still_(std::move(still)),
      find_(find ? std::move(find) : FindWindow(&TrayFrames::ToolkitTrayWindow)),
      shown_(std::make_shared<Shown>()),
      current_(new CurrentFrameEngine(shown_)) {}

TrayFrames::~TrayFrames() = default;

QWidget* TrayFrames::ToolkitTrayWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("QSystemTrayIconSys")) return w;
  return nullptr;
}

void TrayFrames::SetFrames(std::vector<QIcon> frames) {
  if (frames.size() < 2) frames.clear();
  // The same pictures again (each change of the counting sets them): those on the server stay.
  if (std::equal(frames.begin(), frames.end(), shown_->frames.begin(), shown_->frames.end(),
                 [](const QIcon& a, const QIcon& b) { return a.cacheKey() == b.cacheKey(); })) {
    shown_->index = 0;
    if (shown_->frames.empty()) Animate(false);
    return;
  }
  shown_->frames = std::move(frames);
  shown_->index = 0;
  // Other pictures: the server's copies are of the old ones.
  pictures_.reset();
  keptFor_ = 0;
  if (shown_->frames.empty()) Animate(false);
}

std::size_t TrayFrames::frame() const { return shown_->index; }

void TrayFrames::Animate(bool on) {
  animating_ = on && !shown_->frames.empty();
  shown_->index = 0;
  if (!animating_) {
    SetIcon(still_);
    return;
  }
  // The tray may have come or gone since the last animation: its window is looked for again.
  stepsSinceLooked_ = 0;
  window_ = find_();
  Show();
  Send();
}

void TrayFrames::Step() {
  if (!animating_) return;
  shown_->index = (shown_->index + 1) % shown_->frames.size();
  Show();
}

void TrayFrames::Send() {
  if (pictures_) pictures_->Send();
}

void TrayFrames::Show() {
  if (ShowKept()) return;
  SetIcon(shown_->frames[shown_->index]);
}

bool TrayFrames::ShowKept() {
  // No window yet (the tray started after us): looked for now and then, not at every frame.
  if (!window_ && ++stepsSinceLooked_ >= 16) {
    stepsSinceLooked_ = 0;
    window_ = find_();
  }
  if (!window_ || !window_->isVisible()) return false;
  const quintptr id = window_->internalWinId();
  if (id == 0) return false;
  if (id != keptFor_) {
    // A new window (the tray restarted): the pictures go to it.
    keptFor_ = id;
    measuredFor_ = QSize();
    std::vector<QImage> images;
    images.reserve(shown_->frames.size());
    for (const QIcon& icon : shown_->frames) {
      const QList<QSize> sizes = icon.availableSizes();
      images.push_back(icon.pixmap(sizes.isEmpty() ? QSize(32, 32) : sizes.last()).toImage());
    }
    platform::DesktopPictures* kept = desktop_.Pictures();
    pictures_ = kept ? kept->KeepPictures(id, std::move(images)) : nullptr;
  }
  if (!pictures_) return false;
  // The window's size in pixels: asked of the toolkit when the window was resized, and now
  // and then for a new scale, not at every frame.
  if (window_->size() != measuredFor_ || ++stepsSinceMeasured_ >= 16) {
    stepsSinceMeasured_ = 0;
    measuredFor_ = window_->size();
    const qreal ratio = window_->devicePixelRatioF();
    pixelSize_ = QSize(qRound(measuredFor_.width() * ratio), qRound(measuredFor_.height() * ratio));
  }
  if (!pictures_->Show(shown_->index, pixelSize_)) return false;
  // The toolkit paints the window itself now and then; it then paints the current frame too.
  SetIcon(current_);
  return true;
}

void TrayFrames::SetIcon(const QIcon& icon) {
  // Each icon set is painted and sent to the X server: only a change is.
  if (tray_.icon().cacheKey() == icon.cacheKey()) return;
  tray_.setIcon(icon);
}

}  // namespace tracker
