#include "platform/fake/FakeDesktop.h"
#include "tracker/WindowRules.h"

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QRect kScreen(0, 0, 1280, 800);
const QRect kAvailable(0, 0, 1280, 770);  // a task bar of 30 at the bottom
const QSize kWindow(132, 78);

// The window starts flush right, 8 pixels above the task bar.
TEST(WindowRulesTest, InitialPosition) {
  EXPECT_EQ(tracker::InitialWindowPosition(kWindow, kScreen, kAvailable), QPoint(1148, 684));
}

// Dragging near an edge snaps the window onto it.
TEST(WindowRulesTest, DragSnapsAtTheFourEdges) {
  struct C {
    const char* what;
    QPoint proposed;
    QPoint expected;
  } cases[] = {
      {"9 from the left", {9, 300}, {0, 300}},
      {"10 from the left stays", {10, 300}, {10, 300}},
      {"beyond the left edge", {-40, 300}, {0, 300}},
      {"9 from the top", {500, 9}, {500, 0}},
      {"near the right edge", {1139, 300}, {1148, 300}},
      {"exactly 10 from the right stays", {1138, 300}, {1138, 300}},
      {"below the bottom mark", {500, 675}, {500, 684}},
      {"at the bottom mark stays", {500, 674}, {500, 674}},
      {"into a corner", {1200, 760}, {1148, 684}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tracker::SnapDragPosition(c.proposed, kWindow, kScreen, kAvailable), c.expected);
  }
}

// The first place counts the frame and a panel at the right: all of the window is on the
// screen, none of it under the panel.
TEST(WindowRulesTest, InitialPositionCountsFrameAndPanels) {
  struct C {
    const char* what;
    QSize frame;
    QRect available;
    QPoint expected;
  } cases[] = {
      {"a title bar of 20 and borders of 2", {136, 100}, kAvailable, {1144, 662}},
      {"a panel of 40 on the right", kWindow, QRect(0, 0, 1240, 770), {1108, 684}},
      {"a bar of 20 at the bottom", kWindow, QRect(0, 0, 1280, 780), {1148, 694}},
      {"no area known: the screen", kWindow, QRect(), {1148, 714}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tracker::InitialWindowPosition(c.frame, kScreen, c.available), c.expected);
  }
}

// The work area is the screen less what panels and docks keep for themselves, on the screen
// beside which they lie; the window manager's own statement limits it too.
TEST(WindowRulesTest, WorkAreaLessPanelsAndDocks) {
  using tracker::Strut;
  const QSize one(1280, 800);
  const QSize two(2560, 800);  // two screens side by side
  const QRect left(0, 0, 1280, 800);
  const QRect right(1280, 0, 1280, 800);
  Strut bottomOfLeft;  // a bar along the bottom of the left screen only
  bottomOfLeft.bottom = 20;
  bottomOfLeft.bottomStartX = 0;
  bottomOfLeft.bottomEndX = 1279;
  Strut topOfRight;
  topOfRight.top = 32;
  topOfRight.topStartX = 1280;
  topOfRight.topEndX = 2559;
  struct C {
    const char* what;
    QRect screen;
    QSize desktop;
    std::vector<Strut> struts;
    std::optional<QRect> stated;
    QRect expected;
  } cases[] = {
      {"nothing reserved", left, one, {}, std::nullopt, left},
      {"a bottom bar (i3bar)",
       left,
       one,
       {Strut::Whole(0, 0, 0, 20, one)},
       std::nullopt,
       QRect(0, 0, 1280, 780)},
      {"a top dock and a bottom bar",
       left,
       one,
       {Strut::Whole(0, 0, 32, 0, one), Strut::Whole(0, 0, 0, 20, one)},
       std::nullopt,
       QRect(0, 32, 1280, 748)},
      {"a panel on the left and one on the right",
       left,
       one,
       {Strut::Whole(50, 0, 0, 0, one), Strut::Whole(0, 60, 0, 0, one)},
       std::nullopt,
       QRect(50, 0, 1170, 800)},
      {"the bar of the left screen leaves the right one",
       right,
       two,
       {bottomOfLeft},
       std::nullopt,
       right},
      {"the bar of the left screen",
       left,
       two,
       {bottomOfLeft},
       std::nullopt,
       QRect(0, 0, 1280, 780)},
      {"a top dock of the right screen",
       right,
       two,
       {topOfRight},
       std::nullopt,
       QRect(1280, 32, 1280, 768)},
      {"the window manager's area", left, one, {}, QRect(0, 0, 1280, 770), QRect(0, 0, 1280, 770)},
      {"the stated area and a dock it does not know",
       left,
       one,
       {Strut::Whole(0, 0, 32, 0, one)},
       QRect(0, 0, 1280, 770),
       QRect(0, 32, 1280, 738)},
      {"an area stated for all screens together",
       right,
       two,
       {},
       QRect(0, 0, 2560, 770),
       QRect(1280, 0, 1280, 770)},
      {"a strut that would leave almost nothing",
       left,
       one,
       {Strut::Whole(0, 0, 0, 700, one)},
       std::nullopt,
       left},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tracker::WorkArea(c.screen, c.desktop, c.struts, c.stated), c.expected);
  }
}

// A window is pulled into the work area whole; one too large keeps its top left corner in it.
TEST(WindowRulesTest, FitInto) {
  const QRect area(0, 32, 1280, 748);
  struct C {
    const char* what;
    QRect frame;
    QPoint expected;
  } cases[] = {
      {"inside stays", {100, 100, 136, 100}, {100, 100}},
      {"below the bottom (crept down on i3)", {1146, 730, 136, 100}, {1144, 680}},
      {"beyond the right edge", {1250, 300, 136, 100}, {1144, 300}},
      {"under the top dock", {10, 0, 136, 100}, {10, 32}},
      {"left of the screen", {-300, 300, 136, 100}, {0, 300}},
      {"taller than the area", {10, 100, 136, 900}, {10, 32}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tracker::FitInto(c.frame, area).topLeft(), c.expected);
    EXPECT_EQ(tracker::FitInto(c.frame, area).size(), c.frame.size());
  }
}

// A stored position belongs to the screen that holds most of it; one on no screen any more
// goes to the nearest.
TEST(WindowRulesTest, ScreenForStoredPosition) {
  const QRect left(0, 0, 1280, 800);
  const QRect right(1280, 0, 1920, 1080);
  struct C {
    const char* what;
    QRect frame;
    QList<QRect> screens;
    QRect expected;
  } cases[] = {
      {"on the left", {100, 100, 132, 78}, {left, right}, left},
      {"mostly on the right", {1250, 100, 132, 78}, {left, right}, right},
      {"the right screen was unplugged", {2900, 900, 132, 78}, {left}, left},
      {"beyond the bottom of a scaled screen", {1148, 1400, 132, 78}, {left, right}, right},
      {"far to the left", {-2000, 100, 132, 78}, {left, right}, left},
      {"no screen", {0, 0, 132, 78}, {}, QRect()},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tracker::ScreenFor(c.frame, c.screens), c.expected);
  }
}

// The popup sits flush right above the bar, frame counted; the choice dialog over the owner's
// lower right corner, pulled into the work area by a bar or the screen's edge.
TEST(WindowRulesTest, PopupAndChoiceDialogStayInTheWorkArea) {
  const QRect area(0, 0, 1280, 770);
  EXPECT_EQ(tracker::MessagePosition(QSize(194, 105), area), QPoint(1086, 657));
  EXPECT_EQ(tracker::MessagePosition(QSize(1400, 105), area), QPoint(0, 657));
  struct C {
    const char* what;
    QRect owner;
    QPoint expected;
  } cases[] = {
      {"over the corner", {1148, 684, 132, 78}, {1085, 649}},
      {"owner crept below the bar", {1150, 734, 132, 78}, {1087, 667}},
      {"owner at the top left", {0, 0, 132, 78}, {0, 0}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tracker::ChoicePosition(c.owner, QSize(185, 103), area), c.expected);
  }
}

// The demo is offered once: the first check starts it and writes the version, later ones not;
// a missing demo still records the version.
TEST(WindowRulesTest, FirstRunStartsDemoOnce) {
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
  platform::FakeDesktop desktop;
  desktop.openResult = platform::Desktop::OpenResult::NotFound;
  EXPECT_TRUE(tracker::CheckFirstRun(settings, desktop, QStringLiteral("/opt/horalog")));
  EXPECT_EQ(settings.value(QStringLiteral("Version")).toString(), QStringLiteral("2.0"));
  EXPECT_FALSE(tracker::CheckFirstRun(settings, desktop, QStringLiteral("/opt/horalog")));
  EXPECT_EQ(desktop.opened, QStringList{QStringLiteral("/opt/horalog/") +
                                        platform::ProgramFileName(QStringLiteral("hg2demo"))});
  settings.setValue(QStringLiteral("Version"), QStringLiteral("1.5"));
  EXPECT_TRUE(tracker::CheckFirstRun(settings, desktop, QStringLiteral("/opt/horalog")));
}

}  // namespace
