#include "options/HealthAlarm.h"
#include "options/SoundPlayer.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The reminder controls follow their check boxes; the repeat period needs both the limit and
// its repetition.
TEST(HealthAlarmTest, EnablingRule) {
  struct Case {
    bool every, done, again;
    bool everyOn, doneOn, againOn;
  };
  const Case cases[] = {
      {false, false, false, false, false, false}, {true, false, false, true, false, false},
      {false, true, false, false, true, false},   {false, true, true, false, true, true},
      {false, false, true, false, false, false},  {true, true, true, true, true, true},
      {true, false, true, true, false, false},    {true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.every << c.done << c.again);
    const auto e = options::HealthEnabling::From(c.every, c.done, c.again);
    EXPECT_EQ(e.remindEvery, c.everyOn);
    EXPECT_EQ(e.remindDone, c.doneOn);
    EXPECT_EQ(e.remindDoneAgain, c.againOn);
  }
}

// The file dialog quotes a name with a blank; playing takes the quotes away again.
TEST(HealthAlarmTest, SoundFileName) {
  const struct {
    const char* setting;
    const char* file;
  } cases[] = {
      {"", ""},
      {"/snd/a.wav", "/snd/a.wav"},
      {"\"/snd/my sound.wav\"", "/snd/my sound.wav"},
      {"\"/snd/open.wav", "/snd/open.wav"},
      {"/snd/close.wav\"", "/snd/close.wav"},
      {"\"\"", ""},
      {"\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(options::SoundFileName(S(c.setting)), S(c.file));
  }
}

class RecordingPlayer : public options::SoundPlayer {
 public:
  QStringList played;
  void Play(const QString& file) override { played << file; }
  void Stop() override {}
  State state() const override { return State::Idle; }
  QString FileName() const override { return played.value(played.size() - 1); }
};

// Only an existing file is handed to the player; an empty or wrong name plays nothing and is
// not reported.
TEST(HealthAlarmTest, PlaysOnlyExistingFiles) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("a sound.wav"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RIFF");
  f.close();
  RecordingPlayer player;
  EXPECT_FALSE(options::PlaySoundFile(player, QString()));
  EXPECT_FALSE(options::PlaySoundFile(player, dir.filePath(S("missing.wav"))));
  EXPECT_FALSE(options::PlaySoundFile(player, dir.path()));  // a folder is no sound
  EXPECT_TRUE(options::PlaySoundFile(player, u'"' + file + u'"'));
  EXPECT_TRUE(options::PlaySoundFile(player, u'"' + file));
  EXPECT_EQ(player.played, (QStringList{file, file}));
}

}  // namespace
