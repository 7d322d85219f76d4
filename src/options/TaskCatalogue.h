#pragma once

#include "core/SortedStrings.h"

#include <QByteArray>
#include <QString>

namespace options {

// The fixed groups. A group's number is stored in the catalogue; the tree shows them in the
// order of kGroupOrder.
enum TaskGroup {
  kGroupHidden = 0,
  kGroupWork = 1,
  kGroupInternet = 2,
  kGroupGames = 3,
  kGroupSystem = 4,
  kGroupStuff = 5,
  kGroupRestricted = 6,
};
inline constexpr int kGroupOrder[7] = {kGroupWork,  kGroupInternet, kGroupGames,     kGroupSystem,
                                       kGroupStuff, kGroupHidden,   kGroupRestricted};
// The designed (English) name of a group number.
QString GroupName(int group);

struct TaskLine {
  QString application;
  QString name;
  QString group;
};

// application TAB name TAB group. With one TAB only, the text after it is the group and the
// name is empty; further TABs stay inside the group text.
TaskLine SplitTaskLine(const QString& line);

// The task catalogue: every application seen, with its task name and group, one line each,
// sorted by the whole line ignoring case. Two paths that differ only in case are both kept.
class TaskCatalogue {
 public:
  static constexpr const char* kFileName = "hg20task.txt";

  // An application as the catalogue and the store know it. A path stays as it is, except
  // that a TAB or a line break, which would split a catalogue line or a store line, becomes a
  // blank. Any other name (a Wayland app id, a window class) is chosen by the window itself,
  // so what the files would read otherwise is written as "%" and two hex digits per byte of
  // its UTF-8: "%", "=", ";" and control characters anywhere, "[", "#", a blank and a byte-order
  // mark in front, a blank at the end, and the first letter of a name that is "total" or
  // "unknown_task" in any case. Ordinary names ("firefox", "org.gnome.Terminal") stay as they are.
  static QString TaskKey(QString application);
  // The application of a key as the user knows it: the path, or the name the key was made of.
  static QString ApplicationName(const QString& key);
  // A path of either system: "/usr/bin/vim", "C:\WINDOWS\NOTEPAD.EXE", "\\server\x.exe".
  static bool IsPath(const QString& application);

  TaskCatalogue();

  const core::SortedStrings& lines() const { return lines_; }
  core::SortedStrings& lines() { return lines_; }

  // A missing or unreadable file gives an empty catalogue; that is no error.
  void Load(const QString& path);
  // The same from the file's bytes.
  void LoadBytes(const QByteArray& bytes);
  // Writes every line with CR LF, whole, through a temporary file. Throws core::Error.
  void Save(const QString& path) const;

  bool Contains(const QString& application) const;
  // The entry of a newly seen application: its window title as the task name in group Work,
  // or, without a title, the file name in group .Hidden.
  static QString NewEntry(const QString& application, const QString& title);
  void Add(const QString& line) { lines_.Add(line); }

  // Every application of the group .Restricted, each followed by ";", the last one in list
  // order first.
  QString BuildRestrictedList() const;

 private:
  core::SortedStrings lines_;
};

}  // namespace options
