#pragma once

#include <QString>

namespace core {

// The data files live beside the program, as they always did, so the tracker can be carried
// around on a stick. When that folder is not writable, the per-user data folder takes its
// place. An installed copy (see IsInstalled) always keeps its data in the per-user folder,
// also when it runs as root and could write into the system's program folder.
// `whyElsewhere`, when given, receives the system's reason when the per-user folder was taken
// for a copy that wanted its own folder, and stays empty otherwise.
QString DataFolder(const QString& programFolder, QString* whyElsewhere = nullptr);

// A copy installed the usual way: its folder is ".../bin" with ".../share/horalog" beside it.
bool IsInstalled(const QString& programFolder);

// Where the language files and the help pages are: ".../share/horalog" for an installed copy,
// the program's own folder for any other.
QString ResourceFolder(const QString& programFolder);

// Where the README and the notes on language files are: ".../share/doc/horalog" for an
// installed copy, as distributions keep documents, the folder "doc" beside any other copy.
QString DocFolder(const QString& programFolder);

}  // namespace core
