#include "LoadedElsewhere.h"

bool WhileLoadedInAnotherProcess(const QString&, const std::function<void(bool loaded)>&) {
  return false;
}
