#pragma once

#include <QString>

namespace options {

// Plays one sound file at a time, asynchronously. The options dialog's test buttons and the
// reminders share one player, so a new sound replaces the one still playing.
class SoundPlayer {
 public:
  enum class State {
    Idle,      // nothing is playing (never played, stopped, or played to its end)
    Playing,   // a file was handed to the sound system
    NoDevice,  // this computer has no sound output: nothing can be played
    Failed,    // the file could not be played as a sound; see ErrorText()
  };

  virtual ~SoundPlayer() = default;
  // Plays an existing file from its beginning.
  virtual void Play(const QString& file) = 0;
  // Stops and closes the file; stopping a player that plays nothing is no error.
  virtual void Stop() = 0;
  virtual State state() const = 0;
  virtual QString ErrorText() const { return {}; }
  // The file given last; it stays set after a Stop.
  virtual QString FileName() const = 0;
};

// Plays the file that a sound setting names: nothing for an empty name or a missing file.
// Returns whether the player was asked to play.
bool PlaySoundFile(SoundPlayer& player, const QString& setting);

}  // namespace options
