#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

// The program behind a Wayland app id, for a source that tells the id and no process.
struct AppIdLookup {
  QStringList applicationFolders;  // the XDG data folders' applications/, earlier ones first
  QStringList path;                // the folders of PATH
  // The executables of this user's running processes, full paths; asked only when no desktop
  // entry tells the program.
  std::function<std::vector<QString>()> runningPrograms;
};

// The task of app id `id`: the program of the desktop entry "ID.desktop" (or of an entry whose
// StartupWMClass is the id), found on the PATH; else a running program whose file name is the
// id, ignoring case; else the id itself. Empty for an empty id.
QString TaskOfAppId(const QString& id, const AppIdLookup& lookup);

// The program a desktop entry's Exec value starts: its first word, quotes and escapes removed,
// looked up in `path` unless it is absolute, symbolic links resolved; empty when not found.
QString ExecProgram(const QString& exec, const QStringList& path);

}  // namespace platform
