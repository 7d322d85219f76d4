#pragma once

#include "platform/Desktop.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace tracker {

// The message boxes of the main window: one error at a time (the newest holds, and the one
// about a failed save goes by itself once a save succeeds), the question before a close that
// would lose counted time, the advice to add the desktop's helper, and the note on where the
// counted time is kept. None is waited for but the question: counting goes on behind them.
class TrackerMessages : public QObject {
  Q_OBJECT
 public:
  // The boxes belong to `window`; errors of the helper's install go to `showError`.
  TrackerMessages(platform::Desktop& desktop, QWidget* window,
                  std::function<void(const QString&)> showError);

  // `aboutSaving` marks the failure of a save, which DropSaveError takes back.
  void ShowError(const QString& message, bool aboutSaving);
  void DropSaveError();
  // "Close anyway and lose it?", after `error` (why the last save failed) when there is one;
  // true for Yes. It takes the place of the error box, as it says why.
  bool AskCloseAnyway(const std::optional<QString>& error);
  // The session ends: the close question, while open, goes (answered No) and the close that
  // asked it goes on. False when no question was open.
  bool EndQuestion();
  // Once, where the desktop hides the application in front until the user adds a part of
  // ours: says so and offers to add it.
  void HelperAdviceCheck();
  // The advice's answer: installs and enables the part, and tells how that went.
  void InstallForegroundHelper();
  // Says once for each folder that the counted time is kept in `dataFolder` and why.
  void TellDataFolder(const QString& why, const QString& programFolder, const QString& dataFolder);

 private:
  platform::Desktop& desktop_;
  QWidget* window_;
  std::function<void(const QString&)> showError_;
  QPointer<QMessageBox> errorBox_;
  bool errorBoxAboutSaving_ = false;
  // "Close anyway and lose it?" while it is asked.
  QPointer<QMessageBox> closeQuestion_;
};

}  // namespace tracker
