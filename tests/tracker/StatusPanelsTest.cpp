#include "platform/fake/FakeDesktopWithPictures.h"
#include "tracker/StatusPanels.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace {

// A shown window with a status bar whose running time may change on a display server that
// keeps pictures (the fake one here).
class StatusPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->addStretch(1);
    bar_ = new tracker::StatusPanels({{65, Qt::AlignHCenter}, {60, Qt::AlignLeft}}, window_.get());
    layout->addWidget(bar_);
    window_->resize(160, 60);
    window_->show();
    window_->winId();
    QApplication::processEvents();
    desktop_.keepsPictures = true;
    bar_->KeepDigits(desktop_);
  }
  tracker::PanelLabel* Time() const { return static_cast<tracker::PanelLabel*>(bar_->panel(1)); }
  // The placed pictures laid over what the panel showed before, as the server does it.
  QImage Composed(const QImage& before, std::size_t from) const {
    QImage out = before.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    const QPoint origin = Time()->mapTo(window_.get(), QPoint(0, 0));
    const auto& kept = *desktop_.kept.back();
    for (std::size_t i = from; i < kept.placed.size(); ++i)
      p.drawImage(kept.placed[i].second - origin, kept.pictures[kept.placed[i].first]);
    return out;
  }
  static QImage Grab(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  platform::FakeDesktopWithPictures desktop_;
  std::unique_ptr<QWidget> window_;
  tracker::StatusPanels* bar_ = nullptr;
};

// From one second to the next only the changed digits go to the server, and they show the
// panel exactly as it paints itself.
TEST_F(StatusPanelsTest, ChangedDigitsPlacedAsPainted) {
  bar_->setPanelText(1, QStringLiteral("00:00:08"));
  const struct {
    const char* to;
    std::size_t placed;
  } steps[] = {{"00:00:09", 1}, {"00:00:10", 2}, {"00:01:00", 2}, {"10:59:59", 5}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.to);
    const QImage before = Grab(Time());
    const std::size_t from = desktop_.kept.empty() ? 0 : desktop_.kept.back()->placed.size();
    bar_->setPanelText(1, QString::fromLatin1(step.to));
    EXPECT_EQ(bar_->panelText(1), QString::fromLatin1(step.to));
    ASSERT_EQ(desktop_.kept.size(), 1u);
    EXPECT_EQ(desktop_.kept[0]->window, window_->internalWinId());
    EXPECT_EQ(desktop_.kept[0]->placed.size() - from, step.placed);
    EXPECT_EQ(Composed(before, from), Grab(Time()));
  }
  const int sends = desktop_.kept[0]->sends;
  bar_->Send();
  EXPECT_EQ(desktop_.kept[0]->sends, sends + 1);
}

// What pictures cannot show is painted: other characters, a longer time, the bar's one text
// over the panels, a server that cannot place them.
TEST_F(StatusPanelsTest, OtherChangesPainted) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
  } cases[] = {
      {"letters", "00:00:08", "?"},
      {"from letters", "?", "00:00:09"},
      {"longer", "99:59:59", "100:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar_->setPanelText(1, QString::fromLatin1(c.from));
    const std::size_t placed = desktop_.kept.empty() ? 0 : desktop_.kept.back()->placed.size();
    bar_->setPanelText(1, QString::fromLatin1(c.to));
    EXPECT_EQ(desktop_.kept.empty() ? 0 : desktop_.kept.back()->placed.size(), placed);
    EXPECT_EQ(bar_->panelText(1), QString::fromLatin1(c.to));
  }

  bar_->setPanelText(1, QStringLiteral("00:00:01"));
  bar_->setSimpleText(QStringLiteral("Paused"));
  bar_->setSimpleMode(true);
  const std::size_t placed = desktop_.kept.empty() ? 0 : desktop_.kept.back()->placed.size();
  bar_->setPanelText(1, QStringLiteral("00:00:02"));
  EXPECT_EQ(desktop_.kept.empty() ? 0 : desktop_.kept.back()->placed.size(), placed);
  bar_->setSimpleMode(false);

  bar_->setPanelText(1, QStringLiteral("00:00:03"));
  ASSERT_FALSE(desktop_.kept.empty());
  desktop_.kept.back()->showFails = true;
  const QImage stale = Grab(Time());
  bar_->setPanelText(1, QStringLiteral("00:00:04"));
  EXPECT_NE(Grab(Time()), stale);
}

// A long text in the whole bar (the ringing alarm's comment) ends in "…" at a character, not
// cut through a word at the edge; its hint gives it whole.
TEST_F(StatusPanelsTest, LongSimpleTextIsElided) {
  const QString comment = QStringLiteral("Call the dentist about the appointment on Thursday");
  bar_->setSimpleMode(true);
  bar_->setSimpleText(comment);
  QApplication::processEvents();
  auto* simple = bar_->findChild<tracker::PanelLabel*>(QStringLiteral("simpleText"));
  ASSERT_NE(simple, nullptr);
  ASSERT_TRUE(simple->isVisible());
  EXPECT_TRUE(simple->elided());
  EXPECT_EQ(simple->toolTip(), comment);
  // What is painted is the elided text at the left.
  const QRect area = simple->contentsRect().adjusted(std::max(0, simple->indent()), 0, 0, 0);
  const QString shown = simple->fontMetrics().elidedText(comment, Qt::ElideRight, area.width());
  ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
  QLabel expected(shown);
  expected.setFrameShape(simple->frameShape());
  expected.setFrameShadow(simple->frameShadow());
  expected.setIndent(simple->indent());
  expected.setAutoFillBackground(true);
  expected.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  expected.resize(simple->size());
  EXPECT_EQ(simple->grab().toImage(), expected.grab().toImage());
  bar_->setSimpleText(QStringLiteral("Time is up"));
  EXPECT_FALSE(simple->elided());
  EXPECT_EQ(simple->toolTip(), QString());
}

// A new font makes new pictures, and the server is given those.
TEST_F(StatusPanelsTest, NewFontNewPictures) {
  bar_->setPanelText(1, QStringLiteral("00:00:01"));
  bar_->setPanelText(1, QStringLiteral("00:00:02"));
  ASSERT_EQ(desktop_.kept.size(), 1u);
  QFont f = Time()->font();
  f.setPointSize(f.pointSize() + 2);
  Time()->setFont(f);
  const QImage before = Grab(Time());
  bar_->setPanelText(1, QStringLiteral("00:00:03"));
  ASSERT_EQ(desktop_.kept.size(), 2u);
  EXPECT_EQ(Composed(before, 0), Grab(Time()));
}

}  // namespace

namespace {

// Counts the paintings of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  QRegion painted;  // what the paintings since the last Reset covered

  void Reset() { painted = QRegion(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      painted |= static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

// Where the display server keeps no pictures (Wayland), a new time is painted: once for a
// shown window, not at all for a text that did not change or a window nobody can see, which
// paints it when it is uncovered.
TEST(StatusPanelsPainting, PaintedOnlyWhenSeenAndChanged) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new tracker::StatusPanels({{65, Qt::AlignHCenter}, {60, Qt::AlignLeft}}, &window);
  layout->addWidget(bar);
  window.resize(160, 40);
  window.show();
  QApplication::processEvents();
  ASSERT_TRUE(window.windowHandle()->isExposed());
  PaintCounter counter(bar->panel(1));
  const auto paintsFor = [&](const QString& text) {
    const int before = counter.paints;
    bar->setPanelText(1, text);
    QApplication::processEvents();
    return counter.paints - before;
  };
  EXPECT_EQ(paintsFor(QStringLiteral("0:00:01")), 1);
  EXPECT_EQ(paintsFor(QStringLiteral("0:00:01")), 0);
  EXPECT_EQ(paintsFor(QStringLiteral("0:00:02")), 1);

  // A platform without a window manager (offscreen) keeps a minimised window exposed: there
  // only the hidden window below is checked.
  window.showMinimized();
  QApplication::processEvents();
  if (!window.windowHandle()->isExposed()) {
    EXPECT_EQ(paintsFor(QStringLiteral("0:00:03")), 0);
    EXPECT_EQ(paintsFor(QStringLiteral("0:00:04")), 0);
    window.showNormal();
    QApplication::processEvents();
    ASSERT_TRUE(window.windowHandle()->isExposed());
    EXPECT_GE(counter.paints, 3);
    EXPECT_EQ(bar->panelText(1), QStringLiteral("0:00:04"));
  } else {
    window.showNormal();
    QApplication::processEvents();
  }

  window.hide();
  QApplication::processEvents();
  EXPECT_EQ(paintsFor(QStringLiteral("0:00:05")), 0);
}

// The hint of a cut text follows the text; a time that fits has none.
TEST(StatusPanelsPainting, TipOfCutTime) {
  QWidget window;
  auto* bar = new tracker::StatusPanels({{20, Qt::AlignLeft}}, &window);
  window.resize(160, 40);
  window.show();
  QApplication::processEvents();
  bar->setPanelText(0, QStringLiteral("123:45:67"));
  EXPECT_EQ(bar->panel(0)->toolTip(), QStringLiteral("123:45:67"));
  bar->SetPanelWidth(0, 150);
  bar->setPanelText(0, QStringLiteral("123:45:68"));
  EXPECT_EQ(bar->panel(0)->toolTip(), QString());
}

}  // namespace

namespace {

// A new second paints the characters that changed, not the whole panel; a text that is not
// a time, or a time that moves, paints the panel.
TEST(StatusPanelsPainting, ChangedCharactersPainted) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new tracker::StatusPanels({{65, Qt::AlignHCenter}, {70, Qt::AlignLeft}}, &window);
  layout->addWidget(bar);
  window.resize(160, 40);
  window.show();
  QApplication::processEvents();
  ASSERT_TRUE(window.windowHandle()->isExposed());
  auto* label = static_cast<tracker::PanelLabel*>(bar->panel(1));
  PaintCounter counter(label);
  const struct {
    const char* from;
    const char* to;
    int firstChanged;  // -1: the whole panel
  } cases[] = {
      {"0:00:01", "0:00:02", 6}, {"0:00:09", "0:00:10", 5},   {"0:09:59", "0:10:00", 2},
      {"0:00:02", "?", -1},      {"9:59:59", "10:00:00", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    bar->setPanelText(1, QString::fromLatin1(c.from));
    QApplication::processEvents();
    counter.Reset();
    bar->setPanelText(1, QString::fromLatin1(c.to));
    QApplication::processEvents();
    if (c.firstChanged < 0) {
      EXPECT_EQ(counter.painted, QRegion(label->rect()));
      continue;
    }
    const std::vector<tracker::PanelLabel::Cell> cells = label->Cells(label->text());
    const auto& pictures = label->Pictures();
    const auto place = [&](std::size_t i) {
      return QRect(cells[i].at, pictures[cells[i].picture].size());
    };
    for (std::size_t i = std::size_t(c.firstChanged); i < cells.size(); ++i)
      EXPECT_TRUE(counter.painted.contains(place(i))) << i;
    EXPECT_FALSE(counter.painted.intersects(place(std::size_t(c.firstChanged) - 1)));
    // What the window shows, painted in part, is the panel as it paints itself whole.
    const QRect area(label->mapTo(&window, QPoint(0, 0)), label->size());
    EXPECT_EQ(window.screen()
                  ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32),
              label->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
}

}  // namespace
