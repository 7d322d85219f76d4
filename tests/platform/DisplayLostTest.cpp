#include "platform/linux/DisplayLost.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

using platform::display_lost::IsLastWords;

TEST(DisplayLost, LastWordsOfEachPlatform) {
  EXPECT_TRUE(
      IsLastWords(QStringLiteral("The X11 connection broke (error 1). Did the X11 "
                                 "server die?")));
  EXPECT_TRUE(
      IsLastWords(QStringLiteral("The Wayland connection broke. Did the Wayland compositor die?")));
  EXPECT_TRUE(IsLastWords(
      QStringLiteral("The Wayland connection experienced a fatal error: Protocol error")));
  EXPECT_FALSE(IsLastWords(QStringLiteral("QStandardPaths: runtime directory is not owned")));
  EXPECT_FALSE(IsLastWords(QString()));
}

// Qt's Wayland platform says its last words on the thread that reads the display and ends the
// program as soon as the message is out: the count is saved on the window's thread before the
// message returns.
TEST(DisplayLost, WaylandBreakFromTheReadingThreadRunsOnTheMainThreadFirst) {
  std::atomic<int> calls = 0;
  std::atomic<bool> onMain = false;
  platform::display_lost::Watch([&] {
    onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
    ++calls;
  });
  std::atomic<bool> returned = false;
  std::atomic<int> callsWhenReturned = -1;
  std::thread reader([&] {
    qWarning("The Wayland connection broke. Did the Wayland compositor die?");
    callsWhenReturned = calls.load();
    returned = true;
  });
  for (int i = 0; i < 500 && !returned; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reader.join();
  EXPECT_EQ(callsWhenReturned, 1);
  EXPECT_TRUE(onMain);
  // Once only, also when the main thread then says the same.
  qWarning("The Wayland connection broke. Did the Wayland compositor die?");
  EXPECT_EQ(calls, 1);
}

// Said on the main thread (X11), it runs right there.
TEST(DisplayLost, BreakOnTheMainThreadRunsAtOnce) {
  int calls = 0;
  platform::display_lost::Watch([&] { ++calls; });
  qWarning("Something else");
  EXPECT_EQ(calls, 0);
  qWarning("The X11 connection broke (error 1). Did the X11 server die?");
  EXPECT_EQ(calls, 1);
}

}  // namespace
