#include "demo/DemoAddresses.h"
#include "demo/DemoTour.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// Stepping through the tour: the counter and the two buttons follow the page, and the steps
// stop at either end instead of running off the pages.
TEST(DemoTour, StepsStopAtBothEnds) {
  demo::DemoTour tour;
  EXPECT_EQ(tour.counterText(), QStringLiteral("0/10"));
  EXPECT_FALSE(tour.canGoBack());
  EXPECT_TRUE(tour.canGoForward());
  EXPECT_FALSE(tour.Previous());
  EXPECT_EQ(tour.index(), 0);

  struct Step {
    int index;
    const char* counter;
    bool back, forward;
  };
  const Step steps[] = {{1, "1/10", true, true},   {2, "2/10", true, true}, {3, "3/10", true, true},
                        {4, "4/10", true, true},   {5, "5/10", true, true}, {6, "6/10", true, true},
                        {7, "7/10", true, true},   {8, "8/10", true, true}, {9, "9/10", true, true},
                        {10, "10/10", true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.counter);
    EXPECT_TRUE(tour.Next());
    EXPECT_EQ(tour.index(), s.index);
    EXPECT_EQ(tour.counterText(), QLatin1String(s.counter));
    EXPECT_EQ(tour.canGoBack(), s.back);
    EXPECT_EQ(tour.canGoForward(), s.forward);
  }
  EXPECT_FALSE(tour.Next());
  EXPECT_EQ(tour.index(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(tour.Previous());
  EXPECT_EQ(tour.counterText(), QStringLiteral("0/10"));
}

// A page that does not exist is never shown.
TEST(DemoTour, ShowKeepsToThePages) {
  demo::DemoTour tour;
  EXPECT_TRUE(tour.Show(7));
  EXPECT_FALSE(tour.Show(7));
  EXPECT_FALSE(tour.Show(-1));
  EXPECT_FALSE(tour.Show(11));
  EXPECT_EQ(tour.index(), 7);
}

// The tour's links point to the pages that travel beside the program.
TEST(DemoAddresses, PagesBesideTheProgram) {
  const auto a = demo::DemoAddresses::Beside(QStringLiteral("/opt/horalog"));
  EXPECT_EQ(a.homePage, QDir::toNativeSeparators(QStringLiteral("/opt/horalog/doc/README.md")));
  EXPECT_EQ(a.secondHomePage,
            QDir::toNativeSeparators(QStringLiteral("/opt/horalog/help/horalog.html")));
  EXPECT_EQ(a.languagePage,
            QDir::toNativeSeparators(QStringLiteral("/opt/horalog/doc/languages.md")));
  EXPECT_FALSE(a.packHomePage.isEmpty());
}

// An installed tour finds the help among its resources and the documents where the
// distribution keeps them.
TEST(DemoAddresses, InstalledPages) {
  const auto a = demo::DemoAddresses::In(QStringLiteral("/usr/share/horalog"),
                                         QStringLiteral("/usr/share/doc/horalog"));
  EXPECT_EQ(a.homePage,
            QDir::toNativeSeparators(QStringLiteral("/usr/share/doc/horalog/README.md")));
  EXPECT_EQ(a.secondHomePage,
            QDir::toNativeSeparators(QStringLiteral("/usr/share/horalog/help/horalog.html")));
  EXPECT_EQ(a.languagePage,
            QDir::toNativeSeparators(QStringLiteral("/usr/share/doc/horalog/languages.md")));
}

}  // namespace
