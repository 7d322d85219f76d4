#pragma once

#include "options/SoundPlayer.h"

#include <QObject>
#include <memory>

class QSoundEffect;

namespace options {

// The player of the real program: wave files through Qt Multimedia. Without a sound output it
// plays nothing and says so (NoDevice) instead of waiting for a sound that never ends.
class QtSoundPlayer : public QObject, public SoundPlayer {
  Q_OBJECT
 public:
  explicit QtSoundPlayer(QObject* parent = nullptr);
  ~QtSoundPlayer() override;

  void Play(const QString& file) override;
  void Stop() override;
  State state() const override;
  QString ErrorText() const override { return error_; }
  QString FileName() const override { return file_; }

 signals:
  // The sound system could not play the file (found out after Play has returned).
  void failed(const QString& message);

 private:
  QSoundEffect* effect_ = nullptr;
  QString file_;
  QString error_;
  bool noDevice_ = false;
  bool failed_ = false;
};

}  // namespace options
