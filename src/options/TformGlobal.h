#pragma once

#include "core/SortedStrings.h"
#include "options/TaskCatalogue.h"
#include "platform/Desktop.h"

#include <QIcon>
#include <QList>
#include <QObject>

namespace options {

// Pictures shared by the options dialog and the statistics window: the seven group pictures
// and the cache of application icons.
class TformGlobal : public QObject {
  Q_OBJECT
 public:
  explicit TformGlobal(platform::Desktop& desktop, QObject* parent = nullptr);

  // The group pictures by group number.
  QList<QIcon> ilGroups;
  // Application paths, each followed by a TAB, and the 16 by 16 icon of each at the same
  // position.
  core::SortedStrings slIcons;
  QList<QIcon> ilIcons;

  // Brings the icon cache up to date: icons are asked only for paths not cached yet, and a
  // path that yields none is asked again next time. The window stays responsive meanwhile.
  void LoadAppIcons(const TaskCatalogue& catalogue);
  void ClearIcons();
  // The cached icon of an application; null when there is none.
  QIcon AppIcon(const QString& application) const;

  // A picture of a group: one drawn for each of the seven.
  static QIcon GroupPicture(int group);

 private:
  platform::Desktop& desktop_;
};

}  // namespace options
