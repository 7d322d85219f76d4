#include "platform/Desktop.h"

namespace platform {

// The build knows the system's suffix of programs (".exe" on Windows, none here).
QString ProgramFileName(const QString& base) {
  return base + QStringLiteral(HORALOG_EXECUTABLE_SUFFIX);
}

}  // namespace platform
