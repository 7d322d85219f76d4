#include "platform/linux/IconIndex.h"

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/proc/AppIdTask.h"

#include <optional>

namespace platform {

QHash<QString, QString> ProgramIcons(const QStringList& applicationFolders,
                                     const QStringList& path) {
  QHash<QString, QString> index;
  for (const QString& folder : applicationFolders) {
    for (const QString& file : DesktopEntryFiles(folder)) {
      const std::optional<DesktopEntry> entry = ReadDesktopEntry(file);
      if (!entry || entry->icon.isEmpty()) continue;
      for (const QString& exec : {entry->exec, entry->tryExec}) {
        if (exec.isEmpty()) continue;
        const QString program = ExecProgram(exec, path);
        if (!program.isEmpty() && !index.contains(program)) index.insert(program, entry->icon);
      }
    }
  }
  return index;
}

}  // namespace platform
