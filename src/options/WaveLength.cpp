#include "options/QtSoundPlayer.h"

#include <QFile>
#include <QtEndian>

namespace options {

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

}  // namespace options
