#pragma once

#include "options/SoundPlayer.h"

#include <QObject>
#include <functional>
#include <memory>

class QSoundEffect;
class QTimer;

namespace options {

// The player of the real program: wave files through Qt Multimedia (on Windows through the
// system's own PlaySound). Without a sound output it plays nothing and says so (NoDevice)
// instead of waiting for a sound that never ends.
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

  // Whether the computer has a sound output now; asked at every Play, since a sound server can
  // go away while the program runs. Tests may pretend either way.
  std::function<bool()> hasOutput;
  // How long past its end a sound may still claim to play before the output counts as gone.
  int overdueMs = 1500;
  // The playing time of a wave file from its header, 0 when it does not tell.
  static qint64 WaveLengthMs(const QString& file);

 signals:
  // The sound system could not play the file (found out after Play has returned).
  void failed(const QString& message);

 private:
  // An output that went away takes the sound and never ends it, with no error of its own.
  void CheckOverdue();

  QSoundEffect* effect_ = nullptr;
  QTimer* overdue_ = nullptr;
  QString file_;
  QString error_;
  bool noDevice_ = false;
  bool failed_ = false;
  bool playing_ = false;  // where the system tells no end: until the wave's length passed
};

}  // namespace options
