#include "options/TformLexorInfo.h"
#include "options/TformOptions.h"

#include "../tracker/WindowFixture.h"

#include "TestText.h"

#include <QFile>
#include <QTimer>

namespace {

class OptionsWiringTest : public WindowFixture {
 protected:
  // Runs `inside` while the dialog that `open` shows modally is on the screen.
  template <typename Open, typename Inside>
  void WhileModal(Open open, Inside inside) {
    bool seen = false;
    QTimer::singleShot(0, window_.get(), [&] {
      seen = true;
      inside();
    });
    open();
    EXPECT_TRUE(seen);
  }

  // Counts `seconds` of work at vim.
  void Count(tracker::TformHoralog& w, int seconds) {
    for (int i = 0; i < seconds * 2; ++i) {
      clock_.Advance(std::chrono::milliseconds(500));
      w.TimerHoralogTimer();
    }
  }

  bool StoreWritten() const { return QFile::exists(dir_.filePath(S("hg20work.txt"))); }
};

// The save interval changed in the dialog counts from the Apply on; a cancelled change never
// does.
TEST_F(OptionsWiringTest, SaveIntervalTakesEffectAtApply) {
  desktop_.processes = {{10, S("/usr/bin/vim")}};
  desktop_.foreground = {10, S("vim")};
  tracker::TformHoralog& w = Start();
  options::TformOptions* d = w.formOptions;
  ASSERT_NE(d, nullptr);
  WhileModal([&] { QTest::mouseClick(w.btOptions, Qt::LeftButton); },
             [&] {
               EXPECT_TRUE(d->isVisible());
               EXPECT_TRUE(d->isModal());
               d->edSaveTime->setValue(1);
               d->btCancelClick();
             });
  w.btStartClick();
  QFile::remove(dir_.filePath(S("hg20work.txt")));
  Count(w, 70);
  EXPECT_FALSE(StoreWritten());

  WhileModal([&] { w.mnOptions->trigger(); },
             [&] {
               d->edSaveTime->setValue(1);
               d->btOKClick();
             });
  EXPECT_EQ(options_.Int(S("edSaveTime.Value")), 1);
  Count(w, 61);
  EXPECT_TRUE(StoreWritten());
  w.btStopClick();
}

// Apply writes the catalogue that the main window counts into, and the restricted list
// follows the groups chosen there.
TEST_F(OptionsWiringTest, ApplyRebuildsTheRestrictedList) {
  QFile f(dir_.filePath(S("hg20task.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("/usr/games/nethack\tNethack\t3\r\n");
  f.close();
  tracker::TformHoralog& w = Start();
  EXPECT_EQ(w.RestrictedList, QString());
  options::TformOptions* d = w.formOptions;
  WhileModal([&] { QTest::mouseClick(w.btOptions, Qt::LeftButton); },
             [&] {
               d->taskGrid().SetGroup(0, options::kGroupRestricted);
               d->btOKClick();
             });
  EXPECT_EQ(w.RestrictedList, S("/usr/games/nethack;"));
  EXPECT_EQ(w.catalogue().lines().lines(), QStringList{S("/usr/games/nethack\tNethack\t6")});
}

// Help > Languages > Info shows the information window.
TEST_F(OptionsWiringTest, LanguageInfoFromTheMenu) {
  tracker::TformHoralog& w = Start();
  WhileModal([&] { w.mnLexorInfo->trigger(); },
             [&] {
               auto* info =
                   qobject_cast<options::TformLexorInfo*>(QApplication::activeModalWidget());
               ASSERT_NE(info, nullptr);
               info->accept();
             });
}

}  // namespace
