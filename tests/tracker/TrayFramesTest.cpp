#include "platform/fake/FakeDesktopWithPictures.h"
#include "tracker/Glyphs.h"
#include "tracker/TrayFrames.h"

#include <gtest/gtest.h>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

namespace {

// The toolkit destroys its tray window when the tray goes away and makes a new one for the
// next tray.
struct TrayWindow : QWidget {
  using QWidget::destroy;
};

// The tray icon's pictures over a fake desktop; a plain widget stands for the toolkit's tray
// window.
class TrayFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<TrayWindow>();
    window_->resize(22, 30);
    window_->show();
    desktop_.keepsPictures = true;
  }
  tracker::TrayFrames& Make() {
    frames_ = std::make_unique<tracker::TrayFrames>(tray_, desktop_, still_,
                                                    [this] { return window_.get(); });
    frames_->SetFrames(tracker::TrayAnimation());
    return *frames_;
  }
  std::vector<std::size_t> ShownIndexes(std::size_t kept = 0) const {
    std::vector<std::size_t> indexes;
    for (const auto& [index, size] : desktop_.kept.at(kept)->shown) indexes.push_back(index);
    return indexes;
  }

  platform::FakeDesktopWithPictures desktop_;
  QIcon still_ = tracker::TrayIcon();
  QSystemTrayIcon tray_{still_};
  std::unique_ptr<TrayWindow> window_;
  std::unique_ptr<tracker::TrayFrames> frames_;
};

// Kept on the server, the frames go round by index and the toolkit's icon is set once, to one
// that paints whichever frame is current; stopping shows the still icon.
TEST_F(TrayFramesTest, KeptFramesGoRoundWithoutNewIcons) {
  auto& frames = Make();
  frames.Animate(true);
  ASSERT_TRUE(frames.kept());
  ASSERT_EQ(desktop_.kept.size(), 1u);
  EXPECT_EQ(desktop_.kept[0]->window, window_->internalWinId());
  EXPECT_EQ(desktop_.kept[0]->count, 8u);
  const qint64 animated = tray_.icon().cacheKey();
  EXPECT_NE(animated, still_.cacheKey());
  // A new start is sent at once; a step waits to leave with the rest of the tick.
  EXPECT_EQ(desktop_.kept[0]->sends, 1);
  for (int i = 0; i < 9; ++i) frames.Step();
  EXPECT_EQ(ShownIndexes(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  EXPECT_EQ(desktop_.kept[0]->sends, 1);
  frames.Send();
  EXPECT_EQ(desktop_.kept[0]->sends, 2);
  EXPECT_EQ(tray_.icon().cacheKey(), animated);
  EXPECT_EQ(desktop_.kept[0]->shown.back().second, QSize(22, 30));
  // What the toolkit paints on its own is the frame last shown.
  EXPECT_EQ(tray_.icon().pixmap(32).toImage(), tracker::TrayAnimation()[1].pixmap(32).toImage());

  frames.Animate(false);
  EXPECT_EQ(tray_.icon().cacheKey(), still_.cacheKey());
  frames.Step();
  EXPECT_EQ(desktop_.kept[0]->shown.size(), 10u);
  // A new start begins at the first frame, with the pictures kept before.
  frames.Animate(true);
  EXPECT_EQ(desktop_.kept.size(), 1u);
  EXPECT_EQ(ShownIndexes().back(), 0u);
}

// Without a server that keeps pictures, or when it cannot show one, the icon is set frame by
// frame.
TEST_F(TrayFramesTest, FramesSetAsIconsWhereNotKept) {
  const std::vector<QIcon> expected = tracker::TrayAnimation();
  for (const bool serverFails : {false, true}) {
    SCOPED_TRACE(serverFails ? "Show fails" : "no server");
    desktop_.keepsPictures = serverFails;
    desktop_.kept.clear();
    auto& frames = Make();
    if (serverFails) {
      frames.Animate(true);
      desktop_.kept.at(0)->showFails = true;
    } else {
      frames.Animate(true);
      EXPECT_FALSE(frames.kept());
    }
    frames.Step();
    frames.Step();
    EXPECT_EQ(frames.frame(), 2u);
    EXPECT_EQ(tray_.icon().pixmap(32).toImage(), expected[2].pixmap(32).toImage());
    frames.Animate(false);
    EXPECT_EQ(tray_.icon().cacheKey(), still_.cacheKey());
  }
}

// The tray restarted: the toolkit shows the icon in a new native window, and the pictures go
// to that one. Without a window (no tray) the icon is set as before.
TEST_F(TrayFramesTest, NewTrayWindowGetsThePictures) {
  auto& frames = Make();
  frames.Animate(true);
  ASSERT_EQ(desktop_.kept.size(), 1u);
  const WId before = window_->internalWinId();
  window_->destroy();
  window_->winId();  // as the toolkit does before it docks the new window
  window_->show();
  ASSERT_NE(window_->internalWinId(), before);
  frames.Step();
  ASSERT_EQ(desktop_.kept.size(), 2u);
  EXPECT_EQ(desktop_.kept[1]->window, window_->internalWinId());
  EXPECT_EQ(ShownIndexes(1), (std::vector<std::size_t>{1}));

  window_.reset();
  frames.Step();
  EXPECT_EQ(tray_.icon().pixmap(32).toImage(), tracker::TrayAnimation()[2].pixmap(32).toImage());
}

// The option turned off: no animation, whether counting or not.
TEST_F(TrayFramesTest, NoFramesNoAnimation) {
  auto& frames = Make();
  frames.SetFrames({});
  frames.Animate(true);
  EXPECT_FALSE(frames.animating());
  frames.Step();
  EXPECT_EQ(tray_.icon().cacheKey(), still_.cacheKey());
  EXPECT_TRUE(desktop_.kept.empty());
}

// The same frames set again (each start, stop and pause sets them) keep their pictures on the
// server: nothing is made or sent anew. Other frames are.
TEST_F(TrayFramesTest, SameFramesNotMadeAgain) {
  auto& frames = Make();
  const std::vector<QIcon> animation = tracker::TrayAnimation();
  frames.SetFrames(animation);
  frames.Animate(true);
  ASSERT_EQ(desktop_.kept.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    frames.SetFrames(animation);
    frames.Animate(true);
    frames.Step();
  }
  EXPECT_EQ(desktop_.kept.size(), 1u);
  EXPECT_EQ(ShownIndexes().back(), 1u);

  frames.SetFrames(tracker::TrayAnimation());
  frames.Animate(true);
  EXPECT_EQ(desktop_.kept.size(), 2u);
}

// A tray that gives the icon another size gets the frames at that size from the next frame on.
TEST_F(TrayFramesTest, ResizedTrayWindow) {
  auto& frames = Make();
  frames.Animate(true);
  frames.Step();
  EXPECT_EQ(desktop_.kept.at(0)->shown.back().second, QSize(22, 30));
  window_->resize(40, 40);
  frames.Step();
  EXPECT_EQ(desktop_.kept.at(0)->shown.back().second, QSize(40, 40));
}

}  // namespace
