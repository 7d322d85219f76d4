#include "widgets/Named.h"
#include "widgets/WindowFit.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

using widgets::Placement;

// A window not yet framed by a window manager: a title bar of 30 and borders of 4 are kept free,
// so that its frame is 8 wider and 34 taller than the window.
TEST(WindowFit, SizesAndPlacesInTheWorkArea) {
  const struct {
    const char* what;
    QPoint at;
    QSize minimum;
    QSize wanted;
    QRect area;
    Placement placement;
    QRect expected;
  } cases[] = {
      {"centred at the wanted size",
       {},
       {200, 150},
       {400, 300},
       {0, 0, 1280, 800},
       Placement::Centred,
       {436, 233, 400, 300}},
      {"centred on a second screen",
       {},
       {200, 150},
       {400, 300},
       {1280, 0, 1280, 800},
       Placement::Centred,
       {1716, 233, 400, 300}},
      {"shrunk to a small area, frame and all",
       {},
       {200, 150},
       {679, 388},
       {0, 24, 640, 376},
       Placement::Centred,
       {0, 24, 632, 342}},
      {"kept where it is",
       {100, 100},
       {200, 150},
       {300, 200},
       {0, 0, 1280, 800},
       Placement::Kept,
       {100, 100, 300, 200}},
      {"kept, brought back from beyond the right and the bottom",
       {1200, 700},
       {200, 150},
       {300, 200},
       {0, 0, 1280, 800},
       Placement::Kept,
       {972, 566, 300, 200}},
      {"kept, brought back from beyond the left and the top",
       {-50, -20},
       {200, 150},
       {300, 200},
       {0, 24, 1280, 776},
       Placement::Kept,
       {0, 24, 300, 200}},
      {"never below its minimum: the title bar stays in the area",
       {10, 10},
       {800, 600},
       {900, 700},
       {0, 0, 640, 480},
       Placement::Kept,
       {0, 0, 800, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.setMinimumSize(c.minimum);
    window.move(c.at);
    widgets::FitToScreen(window, c.wanted, c.area, c.placement);
    EXPECT_EQ(QRect(window.pos(), window.size()), c.expected);
  }
}

TEST(WindowFit, NamedGivesTheObjectName) {
  QWidget widget;
  EXPECT_EQ(widgets::Named(&widget, "btStart"), &widget);
  EXPECT_EQ(widget.objectName(), QStringLiteral("btStart"));
}

}  // namespace
