#pragma once

#include <QString>
#include <QStringList>

namespace statistics {

// A team keeps one data folder per computer. Their stores and catalogues are read as one:
//   - users are one user when their names differ only in case; the spelling met first counts;
//   - the times of a user's day, its "total" and each task, are added up over the folders;
//   - an application's task name and group are those of the first folder that knows it.
// The result is written as hg20work.txt and hg20task.txt into `target`, so that everything
// that reads one data folder reads the merged one.
// Throws core::Error, naming the file and the day, when a "total" is no time; a task value that
// is no time counts as zero, as the tracker counts it.
void MergeDataFolders(const QStringList& folders, const QString& target);

}  // namespace statistics
