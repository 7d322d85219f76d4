#include "widgets/FrameEdge.h"
#include "widgets/TitleBar.h"
#include "widgets/WindowFrames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using widgets::FrameEdge;
using widgets::TitleBar;
using widgets::WindowFrames;

// Qt tries its Wayland platform where the command line or the environment names it, or on a
// Wayland session that names none.
TEST(WindowFrameChoice, KnowsWhenQtMayRunOnWayland) {
  const struct {
    const char* what;
    QMap<QByteArray, QByteArray> env;
    std::vector<const char*> args;
    bool expected;
  } cases[] = {
      {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-1"}}, {}, true},
      {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}}, {}, true},
      {"an X session", {{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "x11"}}, {}, false},
      {"xcb chosen on a Wayland session",
       {{"WAYLAND_DISPLAY", "wayland-1"}, {"QT_QPA_PLATFORM", "xcb"}},
       {},
       false},
      {"wayland chosen", {{"QT_QPA_PLATFORM", "wayland"}}, {}, true},
      {"a list that ends on wayland", {{"QT_QPA_PLATFORM", "xcb;wayland"}}, {}, true},
      {"offscreen on the command line",
       {{"WAYLAND_DISPLAY", "wayland-1"}},
       {"-platform", "offscreen"},
       false},
      {"wayland on the command line, with two dashes", {}, {"--platform", "wayland"}, true},
      {"wayland on the command line, with an equals sign",
       {{"QT_QPA_PLATFORM", "xcb"}},
       {"-platform=wayland-egl"},
       true},
      {"a dangling -platform", {{"WAYLAND_DISPLAY", "w"}}, {"-platform"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char*> argv{const_cast<char*>("horalog")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    const auto env = [&](const char* name) { return c.env.value(name); };
    EXPECT_EQ(widgets::MayRunOnWayland(int(argv.size()), argv.data(), env), c.expected);
  }
}

// Frames of ours only where neither Qt nor the compositor draws any.
TEST(WindowFrameChoice, FramesWhereNobodyElseDoes) {
  const std::optional<bool> unknown;
  const struct {
    const char* what;
    const char* platform;
    const char* disable;
    std::optional<bool> decorates;
    bool expected;
  } cases[] = {
      {"GNOME: no xdg-decoration", "wayland", "1", false, true},
      {"sway: server-side frames", "wayland", "1", true, false},
      {"a compositor that cannot be asked", "wayland", "1", unknown, true},
      {"Qt's own frames left on by the user", "wayland", "0", false, false},
      {"a value Qt does not take for a number", "wayland", "yes", false, false},
      {"the EGL variant of the platform", "wayland-egl", "1", false, true},
      {"X11", "xcb", "1", false, false},
      {"tests", "offscreen", "1", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int asked = 0;
    EXPECT_EQ(widgets::NeedsOwnFrames(QString::fromLatin1(c.platform), c.disable,
                                      [&] {
                                        ++asked;
                                        return c.decorates;
                                      }),
              c.expected);
    // The compositor is asked only on Wayland.
    if (!QByteArray(c.platform).startsWith("wayland")) {
      EXPECT_EQ(asked, 0);
    }
  }
}

class WindowFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { qApp->installEventFilter(&frames); }
  void TearDown() override { qApp->removeEventFilter(&frames); }

  // The bottom of the frame's title bar in `window`, which nothing of the window may be above.
  int BarBottom(const QWidget& window) {
    const TitleBar* bar = frames.TitleBarOf(&window);
    return bar ? bar->geometry().bottom() : -1;
  }

  WindowFrames frames;
};

struct Dialog {
  Dialog() {
    window = std::make_unique<QDialog>();
    window->setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(window.get());
    label = new QLabel(QStringLiteral("Some text that must be seen whole"));
    ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(label);
    layout->addWidget(ok);
  }
  std::unique_ptr<QDialog> window;
  QLabel* label;
  QPushButton* ok;
};

// A dialog with a layout gets a title bar, and its controls sit below it, whole.
TEST_F(WindowFramesTest, DialogGetsTitleBarAboveItsControls) {
  Dialog d;
  d.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.window.get()));
  const TitleBar* bar = frames.TitleBarOf(d.window.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->y(), FrameEdge::kLine);
  EXPECT_EQ(bar->width(), d.window->width() - 2 * FrameEdge::kLine);
  EXPECT_GT(d.label->y(), BarBottom(*d.window));
  EXPECT_TRUE(d.window->rect().contains(d.ok->geometry()));
  EXPECT_GE(d.label->width(), d.label->sizeHint().width());
  EXPECT_GE(d.window->height(), d.window->layout()->totalMinimumSize().height());
  EXPECT_EQ(bar->accessibleName(), QStringLiteral("Options"));
  ASSERT_TRUE(bar->closeButton()->isVisible());
  EXPECT_EQ(bar->closeButton()->accessibleName(), QStringLiteral("Close"));
  EXPECT_TRUE(bar->closeButton()->focusPolicy() & Qt::TabFocus);
}

// The title bar says what the window says, also after the window's title changed (a change
// of language sets the titles anew).
TEST_F(WindowFramesTest, TitleFollowsTheWindow) {
  Dialog d;
  d.window->show();
  const TitleBar* bar = frames.TitleBarOf(d.window.get());
  ASSERT_NE(bar, nullptr);
  d.window->setWindowTitle(QStringLiteral("Optionen"));
  EXPECT_EQ(bar->accessibleName(), QStringLiteral("Optionen"));
  d.window->setWindowTitle(QStringLiteral("Notes[*]"));
  EXPECT_EQ(TitleBar::ShownTitle(*d.window), QStringLiteral("Notes"));
  d.window->setWindowModified(true);
  EXPECT_EQ(bar->accessibleName(), QStringLiteral("Notes*"));
  d.window->setWindowTitle(QStringLiteral("A [*][*] star"));
  EXPECT_EQ(bar->accessibleName(), QStringLiteral("A [*] star"));
}

// Every title bar uses the desktop's face, also on a window whose controls use a smaller one.
TEST_F(WindowFramesTest, TitleBarsAreAlikeWhateverTheWindowsFont) {
  Dialog plain;
  Dialog small;
  QFont f = small.window->font();
  f.setPixelSize(8);
  small.window->setFont(f);
  plain.window->show();
  small.window->show();
  const TitleBar* a = frames.TitleBarOf(plain.window.get());
  const TitleBar* b = frames.TitleBarOf(small.window.get());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->font(), QApplication::font());
  EXPECT_EQ(a->height(), b->height());
}

// The close button closes the window as the desktop's would: a dialog is rejected.
TEST_F(WindowFramesTest, CloseButtonClosesTheWindow) {
  Dialog d;
  QSignalSpy rejected(d.window.get(), &QDialog::rejected);
  d.window->show();
  const TitleBar* bar = frames.TitleBarOf(d.window.get());
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(d.window->isVisible());
  EXPECT_EQ(rejected.count(), 1);
}

// A window without a close button in its flags gets none; one without a title bar, a
// frameless one (the main window), a popup and a tool tip get no frame at all.
TEST_F(WindowFramesTest, FramesOnlyWhatTheDesktopWouldFrame) {
  const struct {
    const char* what;
    Qt::WindowFlags flags;
    bool framed;
    bool closable;
  } cases[] = {
      {"a plain window", Qt::Window, true, true},
      {"a dialog", Qt::Dialog, true, true},
      {"a tool window (the reminders)",
       Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, true,
       true},
      {"a title without a close button", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
       true, false},
      {"no title bar asked for", Qt::Window | Qt::CustomizeWindowHint, false, false},
      {"the frameless main window", Qt::Tool | Qt::FramelessWindowHint, false, false},
      {"a popup", Qt::Popup, false, false},
      {"a tool tip", Qt::ToolTip, false, false},
      {"a splash screen", Qt::SplashScreen, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget w(nullptr, c.flags);
    w.resize(200, 100);
    w.show();
    const TitleBar* bar = frames.TitleBarOf(&w);
    EXPECT_EQ(bar != nullptr, c.framed);
    if (!c.framed) {
      EXPECT_TRUE(w.findChildren<QWidget*>().isEmpty());
    }
    if (bar) {
      EXPECT_EQ(bar->closeButton()->isVisible(), c.closable);
    }
  }
}

// A size that the window's code fixed for its content grows by the frame; one that its layout
// fixes follows the layout, frame and all.
TEST_F(WindowFramesTest, FixedSizeMakesRoomForTheFrame) {
  Dialog fixedByCode;
  const QSize fixed(300, 120);
  fixedByCode.window->setFixedSize(fixed);
  Dialog fixedByLayout;
  fixedByLayout.window->layout()->setSizeConstraint(QLayout::SetFixedSize);
  for (QDialog* w : {fixedByCode.window.get(), fixedByLayout.window.get()}) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_NE(frames.TitleBarOf(w), nullptr);
  }
  const QMargins m = fixedByCode.window->contentsMargins();
  EXPECT_EQ(
      fixedByCode.window->size(),
      fixed + QSize(2 * FrameEdge::kLine, BarBottom(*fixedByCode.window) + 1 + FrameEdge::kLine));
  EXPECT_EQ(fixedByCode.window->minimumSize(), fixedByCode.window->maximumSize());
  for (const Dialog* d : {&fixedByCode, &fixedByLayout}) {
    EXPECT_GT(d->label->y(), BarBottom(*d->window));
    EXPECT_GE(d->label->width(), d->label->sizeHint().width());
    EXPECT_GE(d->ok->height(), d->ok->sizeHint().height());
    EXPECT_TRUE(d->window->rect().contains(d->ok->geometry()));
  }
  // And gets the room back without the frame.
  fixedByCode.window->setWindowFlag(Qt::FramelessWindowHint);
  fixedByCode.window->show();
  EXPECT_EQ(fixedByCode.window->size(), fixed);
  EXPECT_EQ(fixedByCode.window->contentsMargins(),
            m - QMargins(1, BarBottom(*fixedByLayout.window) + 1, 1, 1));
}

// A window that turns frameless loses the frame and gets its room back.
TEST_F(WindowFramesTest, FrameGoesWhenTheWindowTurnsFrameless) {
  Dialog d;
  const QMargins before = d.window->contentsMargins();
  d.window->show();
  ASSERT_NE(frames.TitleBarOf(d.window.get()), nullptr);
  d.window->setWindowFlag(Qt::FramelessWindowHint);
  d.window->show();
  EXPECT_EQ(frames.TitleBarOf(d.window.get()), nullptr);
  EXPECT_EQ(d.window->contentsMargins(), before);
  EXPECT_TRUE(d.window->findChildren<TitleBar*>().isEmpty());
  EXPECT_TRUE(d.window->findChildren<FrameEdge*>().isEmpty());
}

// A window whose code deletes all its children (ours too) gets its frame anew, and no second
// helping of room for it.
TEST_F(WindowFramesTest, FrameTakenApartIsMadeAnew) {
  Dialog d;
  d.window->show();
  ASSERT_NE(frames.TitleBarOf(d.window.get()), nullptr);
  const QMargins framed = d.window->contentsMargins();
  const QList<QWidget*> bars =
      d.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : bars)
    if (qobject_cast<TitleBar*>(w) || qobject_cast<FrameEdge*>(w)) delete w;
  d.window->resize(d.window->width() + 10, d.window->height());  // no crash meanwhile
  d.window->hide();
  d.window->show();
  ASSERT_NE(frames.TitleBarOf(d.window.get()), nullptr);
  EXPECT_EQ(d.window->findChildren<FrameEdge*>().size(), 4);
  EXPECT_EQ(d.window->contentsMargins(), framed);
}

// A message box sizes itself when shown: the title bar's room is part of that size.
TEST_F(WindowFramesTest, MessageBoxKeepsItsTextAndButtonsBelowTheBar) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Horalog 2.0"),
                  QStringLiteral("The statistics file cannot be written."), QMessageBox::Ok);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ASSERT_NE(frames.TitleBarOf(&box), nullptr);
  for (QWidget* child : box.findChildren<QWidget*>()) {
    if (!child->isVisible() || child->parentWidget() != &box || qobject_cast<TitleBar*>(child) ||
        qobject_cast<FrameEdge*>(child))
      continue;
    SCOPED_TRACE(child->metaObject()->className());
    EXPECT_GT(child->y(), BarBottom(box));
    EXPECT_TRUE(box.rect().contains(child->geometry()));
  }
}

// A window that places its controls itself (no layout) has them moved below the title bar and
// grows by the frame, also where its code places them anew before it is shown again.
TEST_F(WindowFramesTest, WindowThatPlacesItsControlsMovesThemBelowTheBar) {
  QDialog window;
  window.setWindowTitle(QStringLiteral("User"));
  auto* strip = new QLabel(QStringLiteral("strip"), &window);
  strip->setGeometry(0, 0, 185, 11);
  auto* panel = new QLabel(QStringLiteral("panel"), &window);
  panel->setGeometry(0, 0, 185, 77);
  window.setFixedSize(185, 77);
  window.show();
  const TitleBar* bar = frames.TitleBarOf(&window);
  ASSERT_NE(bar, nullptr);
  const int top = BarBottom(window) + 1;
  EXPECT_EQ(strip->y(), top);
  EXPECT_EQ(panel->y(), top);
  EXPECT_EQ(window.height(), 77 + top + FrameEdge::kLine);
  EXPECT_TRUE(bar->isVisible());

  // As the name prompt does before it is shown with its strip of editing buttons.
  window.hide();
  panel->move(0, 11);
  window.setFixedHeight(77 + 11);
  window.show();
  EXPECT_EQ(strip->y(), top);
  EXPECT_EQ(panel->y(), 11 + top);
  EXPECT_EQ(window.height(), 88 + top + FrameEdge::kLine);

  // Moved while shown, and a control added later.
  panel->move(0, 0);
  EXPECT_EQ(panel->y(), top);
  auto* late = new QLabel(QStringLiteral("late"), &window);
  late->setGeometry(5, 3, 50, 10);
  late->show();
  EXPECT_EQ(late->y(), 3 + top);
  // The frame stays on top of it.
  EXPECT_EQ(window.childAt(QPoint(30, bar->y() + 2)), bar);
}

// Dragging the title bar moves the window (by hand where the desktop cannot do it for us).
TEST_F(WindowFramesTest, DraggingTheTitleBarMovesTheWindow) {
  Dialog d;
  d.window->move(100, 100);
  d.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.window.get()));
  TitleBar* bar = frames.TitleBarOf(d.window.get());
  ASSERT_NE(bar, nullptr);
  const QPoint at(20, bar->height() / 2);
  const QPoint before = d.window->pos();
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  QTest::mouseMove(bar, at + QPoint(30, 40));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at + QPoint(30, 40));
  EXPECT_EQ(d.window->pos(), before + QPoint(30, 40));
}

// A resizable window is resized from its corner; a window of fixed size lets the mouse through
// its edges to its own controls.
TEST_F(WindowFramesTest, EdgesResizeOnlyWhatMayBeResized) {
  Dialog d;
  d.window->resize(300, 200);
  d.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.window.get()));
  FrameEdge* bottom = nullptr;
  for (FrameEdge* e : d.window->findChildren<FrameEdge*>())
    if (e->edge() == Qt::BottomEdge) bottom = e;
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->geometry().bottom(), d.window->height() - 1);
  const QPoint corner(bottom->width() - 2, 1);
  EXPECT_EQ(bottom->EdgesAt(corner), Qt::BottomEdge | Qt::RightEdge);
  EXPECT_EQ(bottom->EdgesAt(QPoint(bottom->width() / 2, 1)), Qt::BottomEdge);
  EXPECT_FALSE(bottom->testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mousePress(bottom, Qt::LeftButton, {}, corner);
  QTest::mouseMove(bottom, corner + QPoint(40, 30));
  QTest::mouseRelease(bottom, Qt::LeftButton, {}, corner + QPoint(40, 30));
  EXPECT_EQ(d.window->size(), QSize(340, 230));
  // Never below what the controls need.
  const QSize least = d.window->minimumSize();
  const QPoint newCorner(bottom->width() - 2, 1);
  QTest::mousePress(bottom, Qt::LeftButton, {}, newCorner);
  QTest::mouseMove(bottom, newCorner - QPoint(1000, 1000));
  QTest::mouseRelease(bottom, Qt::LeftButton, {}, newCorner - QPoint(1000, 1000));
  EXPECT_EQ(d.window->size(), least);

  d.window->setFixedSize(d.window->size());
  d.window->hide();
  d.window->show();
  EXPECT_TRUE(bottom->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
