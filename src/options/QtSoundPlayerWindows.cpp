#include "localisation/LangString.h"
#include "options/OptionsStrings.h"
#include "options/QtSoundPlayer.h"

#include <QTimer>

#include <windows.h>
// After windows.h, which it needs:
#include <mmsystem.h>

namespace options {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {
  hasOutput = [] { return waveOutGetNumDevs() > 0; };
  // PlaySound tells no end: the sound plays as long as its wave is long.
  overdue_ = new QTimer(this);
  overdue_->setSingleShot(true);
  connect(overdue_, &QTimer::timeout, this, &QtSoundPlayer::CheckOverdue);
}

QtSoundPlayer::~QtSoundPlayer() {
  if (playing_) PlaySoundW(nullptr, nullptr, 0);
}

void QtSoundPlayer::Play(const QString& file) {
  file_ = file;
  error_.clear();
  failed_ = false;
  overdue_->stop();
  noDevice_ = !hasOutput();
  if (noDevice_) {
    error_ = localisation::LangString(kStrNoSoundOutput);
    Stop();
    noDevice_ = true;
    return;
  }
  // One sound at a time: a new one takes the place of the one that plays.
  const std::wstring path = file.toStdWString();
  playing_ = PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
  if (!playing_) {
    failed_ = true;
    error_ = localisation::LangString(kStrCannotPlay).arg(file_);
    // As the sound system of other systems says it: after Play has returned.
    QTimer::singleShot(0, this, [this, error = error_] {
      if (failed_ && error_ == error) emit failed(error);
    });
    return;
  }
  overdue_->start(int(qMin<qint64>(WaveLengthMs(file), 10 * 60 * 1000)));
}

void QtSoundPlayer::CheckOverdue() { playing_ = false; }

void QtSoundPlayer::Stop() {
  overdue_->stop();
  if (playing_) PlaySoundW(nullptr, nullptr, 0);
  playing_ = false;
  noDevice_ = false;
}

SoundPlayer::State QtSoundPlayer::state() const {
  if (noDevice_) return State::NoDevice;
  if (failed_) return State::Failed;
  return playing_ ? State::Playing : State::Idle;
}

}  // namespace options
