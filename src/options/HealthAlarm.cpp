#include "options/HealthAlarm.h"

#include "options/SoundPlayer.h"

#include <QFileInfo>

namespace options {

QString SoundFileName(const QString& setting) {
  QString name = setting;
  if (name.startsWith(u'"')) name.remove(0, 1);
  if (name.endsWith(u'"')) name.chop(1);
  return name;
}

bool PlaySoundFile(SoundPlayer& player, const QString& setting) {
  const QString file = SoundFileName(setting);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  player.Play(file);
  return true;
}

}  // namespace options
