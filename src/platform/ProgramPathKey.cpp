#include "platform/Desktop.h"

namespace platform {

// Two paths that differ in case are two programs here.
QString ProgramPathKey(const QString& path) { return path; }

}  // namespace platform
