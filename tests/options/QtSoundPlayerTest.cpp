#include "options/QtSoundPlayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

QString Fixture(const char* name) {
  return qEnvironmentVariable("HORALOG_TEST_SOURCE") + QStringLiteral("/options/fixtures/") +
         QString::fromLatin1(name);
}

void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

using State = options::SoundPlayer::State;

// A real short wave file through the real player: it plays (or, on a machine without a sound
// output, says so at once) and ends or stops; nothing crashes and nothing hangs.
TEST(QtSoundPlayerTest, PlaysAndStopsARealWave) {
  options::QtSoundPlayer player;
  EXPECT_EQ(player.state(), State::Idle);
  player.Play(Fixture("beep.wav"));
  EXPECT_EQ(player.FileName(), Fixture("beep.wav"));
  const State started = player.state();
  EXPECT_TRUE(started == State::Playing || started == State::NoDevice) << int(started);
  if (started == State::NoDevice) {
    EXPECT_FALSE(player.ErrorText().isEmpty());
  }
  Wait(300);
  EXPECT_NE(player.state(), State::Failed) << player.ErrorText().toStdString();
  player.Play(Fixture("beep.wav"));  // a second Play starts it again
  player.Stop();
  EXPECT_EQ(player.state(), State::Idle);
  EXPECT_EQ(player.FileName(), Fixture("beep.wav"));
  player.Stop();  // a second Stop is no error
  EXPECT_EQ(player.state(), State::Idle);
}

// A file that is no sound ends in a clear state: failed with a message, or no device.
TEST(QtSoundPlayerTest, NoSoundGivesAClearState) {
  options::QtSoundPlayer player;
  QStringList failures;
  QObject::connect(&player, &options::QtSoundPlayer::failed, &player,
                   [&](const QString& message) { failures << message; });
  player.Play(Fixture("not-a-sound.wav"));
  Wait(500);
  const State state = player.state();
  EXPECT_TRUE(state == State::Failed || state == State::NoDevice) << int(state);
  EXPECT_FALSE(player.ErrorText().isEmpty());
  if (state == State::Failed) {
    EXPECT_EQ(failures.size(), 1);
  }
  player.Stop();
}

// The length of a wave file from its header: what a sound may take before it counts as
// never played.
TEST(QtSoundPlayerTest, WaveLength) {
  EXPECT_EQ(options::QtSoundPlayer::WaveLengthMs(Fixture("beep.wav")), 200);
  EXPECT_EQ(options::QtSoundPlayer::WaveLengthMs(Fixture("not-a-sound.wav")), 0);
  EXPECT_EQ(options::QtSoundPlayer::WaveLengthMs(Fixture("missing.wav")), 0);
}

}  // namespace
