#include "demo/DemoInstance.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {

// The first demo takes the name; a second start asks it to come to the front and is told not
// to show another tour. A name left behind by a demo that crashed is taken over.
TEST(DemoInstance, SecondStartAsksTheFirst) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("hg2demo"));
  {
    demo::DemoInstance first(name);
    QSignalSpy raise(&first, &demo::DemoInstance::raiseRequested);
    ASSERT_TRUE(first.Acquire());
    // The second start waits for an answer, which the first gives from its event loop.
    bool secondShows = true;
    std::thread second([&] {
      demo::DemoInstance other(name);
      secondShows = other.Acquire();
    });
    for (int i = 0; i < 100 && raise.isEmpty(); ++i) QTest::qWait(50);
    QTest::qWait(100);
    second.join();
    EXPECT_EQ(raise.size(), 1);
    EXPECT_FALSE(secondShows);
  }
  // The first has ended: the next start shows the tour.
  demo::DemoInstance next(name);
  EXPECT_TRUE(next.Acquire());
}

}  // namespace
