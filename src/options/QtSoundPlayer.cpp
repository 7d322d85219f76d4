#include "options/QtSoundPlayer.h"

#include "localisation/LangString.h"
#include "options/OptionsStrings.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace options {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {
  hasOutput = [] { return !QMediaDevices::defaultAudioOutput().isNull(); };
  overdue_ = new QTimer(this);
  overdue_->setSingleShot(true);
  connect(overdue_, &QTimer::timeout, this, &QtSoundPlayer::CheckOverdue);
}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::Play(const QString& file) {
  file_ = file;
  error_.clear();
  failed_ = false;
  overdue_->stop();
  noDevice_ = !hasOutput();
  if (noDevice_) {
    error_ = localisation::LangString(kStrNoSoundOutput);
    if (effect_) effect_->stop();
    return;
  }
  // A new effect for every file: the sound system reads a file once per source.
  delete effect_;
  effect_ = new QSoundEffect(this);
  connect(effect_, &QSoundEffect::statusChanged, this, [this, effect = effect_] {
    if (effect != effect_ || effect->status() != QSoundEffect::Error) return;
    failed_ = true;
    error_ = localisation::LangString(kStrCannotPlay).arg(file_);
    emit failed(error_);
  });
  effect_->setSource(QUrl::fromLocalFile(file));
  effect_->play();
  overdue_->start(int(qMin<qint64>(WaveLengthMs(file), 10 * 60 * 1000)) + overdueMs);
}

void QtSoundPlayer::CheckOverdue() {
  if (!effect_ || failed_ || !effect_->isPlaying()) return;
  effect_->stop();
  failed_ = true;
  error_ = localisation::LangString(kStrOutputGone);
  emit failed(error_);
}

void QtSoundPlayer::Stop() {
  overdue_->stop();
  if (effect_) {
    effect_->stop();
    delete effect_;
    effect_ = nullptr;
  }
  noDevice_ = false;
}

SoundPlayer::State QtSoundPlayer::state() const {
  if (noDevice_) return State::NoDevice;
  if (failed_) return State::Failed;
  if (effect_ && (effect_->isPlaying() || effect_->status() == QSoundEffect::Loading))
    return State::Playing;
  return State::Idle;
}

}  // namespace options
