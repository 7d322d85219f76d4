#pragma once

#include "platform/Desktop.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tracker {

// The main window's help: F1 opens the page of the service the focus is in, the Help menu the
// contents, the quick demo and the note on the language files. What cannot open is reported.
class TrackerHelp : public QObject {
  Q_OBJECT
 public:
  TrackerHelp(platform::Desktop& desktop, QString programFolder, QWidget* window,
              std::function<void(const QString&)> showError);

  // The page of the focus's service (its "helpContext"), or the contents.
  void HelpRequested();
  void ShowHelp(int context);
  void mnQuickDemoClick();
  void mnLexorInfoClick();

 private:
  platform::Desktop& desktop_;
  QString programFolder_;
  QWidget* window_;
  std::function<void(const QString&)> showError_;
};

}  // namespace tracker
