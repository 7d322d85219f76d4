#include "options/QtSoundPlayer.h"

#include "localisation/LangString.h"
#include "options/OptionsStrings.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace options {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {
  hasOutput = [] { return !QMediaDevices::defaultAudioOutput().isNull(); };
  overdue_ = new QTimer(this);
  overdue_->setSingleShot(true);
  connect(overdue_, &QTimer::timeout, this, &QtSoundPlayer::CheckOverdue);
}

qint64 QtSoundPlayer::WaveLengthMs(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = f.read(12);
  if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return 0;
  quint32 byteRate = 0;
  // Chunks follow one another: "fmt " tells the bytes per second, "data" the sound's size.
  for (int chunks = 0; chunks < 64; ++chunks) {
    const QByteArray header = f.read(8);
    if (header.size() < 8) return 0;
    const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
    if (header.startsWith("fmt ")) {
      const QByteArray fmt = f.read(qMin<qint64>(size, 16));
      if (fmt.size() < 12) return 0;
      byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
      if (!f.seek(f.pos() - fmt.size() + size + (size & 1))) return 0;
    } else if (header.startsWith("data")) {
      if (byteRate == 0) return 0;
      const qint64 bytes = qMin<qint64>(size, f.size() - f.pos());
      return bytes * 1000 / byteRate;
    } else if (!f.seek(f.pos() + size + (size & 1))) {
      return 0;
    }
  }
  return 0;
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
