#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

// Program path -> the icon named by the desktop entry whose Exec or TryExec starts it, from
// the entries in `applicationFolders` (earlier folders win); `path` is the folders of PATH.
QHash<QString, QString> ProgramIcons(const QStringList& applicationFolders,
                                     const QStringList& path);

}  // namespace platform
