#pragma once

#include <QString>

namespace core {

// The data files live beside the program, as they always did, so the tracker can be carried
// around on a stick. When that folder is not writable (an installed copy), the per-user data
// folder takes its place.
// `whyElsewhere`, when given, receives the system's reason when the per-user folder was taken
// and stays empty otherwise.
QString DataFolder(const QString& programFolder, QString* whyElsewhere = nullptr);

}  // namespace core
