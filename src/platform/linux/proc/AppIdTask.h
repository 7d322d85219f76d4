#pragma once

#include "platform/linux/DesktopEntries.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The program behind a Wayland app id, for a source that tells the id and no process.
struct AppIdLookup {
  QStringList applicationFolders;  // the XDG data folders' applications/, earlier ones first
  QStringList path;                // the folders of PATH
  // The programs of this user's running processes (full paths, an interpreter's script in
  // place of the interpreter); asked only when no desktop entry tells the program.
  std::function<std::vector<QString>()> runningPrograms;
};

// What a desktop entry's Exec value starts.
struct ExecTarget {
  enum class Kind {
    Missing,  // its program is not installed: the entry tells nothing
    Program,  // `program`, found and symbolic links resolved
    // Started through a sandbox or a launcher, or by shell text that cannot be followed: no
    // file on this machine stands for the application, its app id names it.
    OwnId,
  };
  Kind kind = Kind::Missing;
  QString program;
};

// The program an Exec value starts, as the process that shows the window will be known: the
// program behind env and the like, the one a shell's "-c" text runs last or execs (after its
// "cd"), the script an interpreter runs; `folder` is the entry's Path (working folder), empty
// when it names none. Never an interpreter, a sandbox or a launcher: those are OwnId.
ExecTarget ExecTargetOf(const QString& exec, const QStringList& path,
                        const QString& folder = QString());

// The program of ExecTargetOf, empty when it is not a Program.
QString ExecProgram(const QString& exec, const QStringList& path);

// The task of app ids, remembered: what each id came to, found or not, until a desktop entry
// is added, removed or renamed in an application folder (its modification time tells; an
// entry changed where it lies is seen after the next such change or restart).
//
// The task of an id: the program of the desktop entry "ID.desktop" (or of an entry whose
// StartupWMClass is the id, ignoring case); the id itself where that entry starts the
// application through a launcher; the program of a few known applications that install no
// entry; else a running program of this user whose file name is the id exactly (never an
// interpreter or a launcher); else the id itself. Empty for an empty id.
class AppIdTasks {
 public:
  explicit AppIdTasks(AppIdLookup lookup);
  QString TaskOf(const QString& id);
  // Desktop entries read so far: what the lookups cost.
  int EntriesRead() const { return entriesRead_; }

 private:
  using Entry = DesktopEntry;
  Entry ReadEntry(const QString& file);
  QString Find(const QString& id);
  void IndexClasses();
  bool FoldersChanged();
  std::pair<std::int64_t, std::uint64_t> Stamp(const QString& folder) const;
  std::pair<std::int64_t, std::uint64_t> StampToKeep(const QString& folder) const;

  AppIdLookup lookup_;
  QHash<QString, QString> tasks_;
  // Case-folded StartupWMClass -> what its first entry starts; made at the first id that has
  // no entry of its name.
  std::optional<QHash<QString, ExecTarget>> byClass_;
  QStringList watched_;  // the application folders, and their subfolders once indexed
  std::vector<std::pair<std::int64_t, std::uint64_t>> stamps_;  // modification time, inode
  int entriesRead_ = 0;
};

// One lookup, remembering nothing.
QString TaskOfAppId(const QString& id, const AppIdLookup& lookup);

}  // namespace platform
