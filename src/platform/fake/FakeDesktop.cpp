#include "platform/fake/FakeDesktop.h"

#include "core/Error.h"

#include <algorithm>

namespace platform {

bool FakeDesktop::Terminate(std::int64_t pid) {
  // As the system's: never the tracker itself, only a process that the walk lists.
  if (terminateFails || pid == ownPid) return false;
  if (std::erase_if(processes, [pid](const Process& p) { return p.pid == pid; }) == 0) return false;
  terminated.push_back(pid);
  return true;
}

Desktop::HelperInstall FakeDesktop::InstallForegroundHelper() {
  ++helperInstalls;
  if (!helperInstallError.isEmpty()) throw core::Error(helperInstallError);
  return helperInstall;
}

Desktop::OpenResult FakeDesktop::ShellOpen(const QString& path) {
  opened.push_back(path);
  return openResult;
}

void FakeDesktop::SetAutostart(bool on, const QString& executable) {
  if (autostartFails) throw core::Error(QStringLiteral("Access denied"));
  autostart = on;
  autostartExecutable = on ? executable : QString();
}

}  // namespace platform
