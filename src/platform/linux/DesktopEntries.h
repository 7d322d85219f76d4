#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The keys of a desktop entry's [Desktop Entry] group that the tracker reads; other groups
// (actions) and localised keys are left out.
struct DesktopEntry {
  QString exec;            // Exec
  QString tryExec;         // TryExec
  QString icon;            // Icon: a theme name or a file
  QString folder;          // Path: the working folder the program starts in
  QString wmClass;         // StartupWMClass
  bool noDisplay = false;  // NoDisplay=true: an application kept out of the menus
  bool hidden = false;     // Hidden=true: the user deleted it
};

// The applications/ folders of the XDG data folders, the user's first: an entry there stands
// before one of the same name further on.
QStringList ApplicationFolders();

// The desktop entry files in `folder` and its subfolders.
QStringList DesktopEntryFiles(const QString& folder);

// The entry of `file`; nothing when it cannot be read.
std::optional<DesktopEntry> ReadDesktopEntry(const QString& file);

// The words of an Exec value: the desktop entry's escapes and quotes removed, field codes
// (%f, %U, …) left out, "%%" a per cent sign.
QStringList ExecArguments(const QString& exec);

// A program path as the Exec value of a desktop entry: quoted, so that ExecArguments gives it
// back as one word.
QString DesktopExecArgument(const QString& program);

}  // namespace platform
