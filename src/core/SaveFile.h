#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace core {

// Writes a file whole through a temporary file in the same folder and a rename, so that a
// crash, a full disk or a power cut leaves the old file or the new one. `render` hands the
// new content to its sink piece by piece. A new file is readable by its owner alone; a file
// that exists keeps its permissions. A link in the file's place is followed only in a folder
// that nobody else may write. Throws core::Error naming the file and the reason ("No space
// left on device", a link that is refused, ...) when the file cannot be written; the old file
// then stays as it was.
using Sink = std::function<void(const char* bytes, qsizetype size)>;
void SaveWhole(const QString& path, const std::function<void(const Sink&)>& render);

// Temporary files of an interrupted write ("hg20work.txt.Ab12Cd") beside `path`, that are
// older than `minAgeSeconds`, are removed. Returns how many were removed.
int RemoveLeftoverTemporaries(const QString& path, int minAgeSeconds = 0);

}  // namespace core
