#include "tracker/TrackerHelp.h"

#include "options/TformLexorInfo.h"
#include "tracker/HelpPages.h"
#include "tracker/TrackerTexts.h"
#include "tracker/WindowRules.h"

#include <QApplication>
#include <QMessageBox>
#include <QVariant>
#include <QWidget>

namespace tracker {

TrackerHelp::TrackerHelp(platform::Desktop& desktop, QString programFolder, QWidget* window,
                         std::function<void(const QString&)> showError)
    : QObject(window),
      desktop_(desktop),
      programFolder_(std::move(programFolder)),
      window_(window),
      showError_(std::move(showError)) {}

void TrackerHelp::mnLexorInfoClick() {
  options::TformLexorInfo info(window_);
  info.exec();
}

void TrackerHelp::mnQuickDemoClick() {
  const QString path = QuickDemoPath(programFolder_);
  if (desktop_.ShellOpen(path) == platform::Desktop::OpenResult::NotFound) {
    QMessageBox::critical(window_, QStringLiteral("Horalog 2.0"),
                          TrackerString(kQuickDemoNotFound).arg(path));
  }
}

void TrackerHelp::HelpRequested() {
  int context = 1;
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w->property("helpContext").isValid()) {
      context = w->property("helpContext").toInt();
      break;
    }
  }
  ShowHelp(context);
}

void TrackerHelp::ShowHelp(int context) {
  switch (OpenHelp(programFolder_, context)) {
    case HelpResult::Opened:
      break;
    case HelpResult::Missing:
      showError_(TrackerString(kHelpMissing).arg(HelpFile(programFolder_)));
      break;
    case HelpResult::NoViewer:
      showError_(TrackerString(kNoHelpViewer).arg(HelpFile(programFolder_)));
      break;
  }
}

}  // namespace tracker
