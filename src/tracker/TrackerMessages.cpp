#include "tracker/TrackerMessages.h"

#include "core/Error.h"
#include "core/FormStorage.h"
#include "tracker/TrackerTexts.h"
#include "tracker/YesNoBox.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace tracker {

TrackerMessages::TrackerMessages(platform::Desktop& desktop, QWidget* window,
                                 std::function<void(const QString&)> showError)
    : QObject(window), desktop_(desktop), window_(window), showError_(std::move(showError)) {}

void TrackerMessages::ShowError(const QString& message, bool aboutSaving) {
  // The question about closing already says that saving fails.
  if (closeQuestion_) return;
  // One box at a time: the newer message is the one that holds.
  if (errorBox_) errorBox_->close();
  // Not waited for: a save that failed on a stop asked from the command line or the bus must
  // not hold back the answer, nor the counting, until somebody closes the box.
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Horalog 2.0"), message,
                              QMessageBox::Ok, window_);
  box->setObjectName(QStringLiteral("ErrorBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  errorBox_ = box;
  errorBoxAboutSaving_ = aboutSaving;
  box->open();
}

void TrackerMessages::DropSaveError() {
  if (errorBox_ && errorBoxAboutSaving_) errorBox_->close();
}

bool TrackerMessages::AskCloseAnyway(const std::optional<QString>& error) {
  if (errorBox_) errorBox_->close();
  QString question = TrackerString(kCloseAnyway);
  if (error) question = *error + QStringLiteral("\n\n") + question;
  return AskYesNo(window_, QMessageBox::Warning, QStringLiteral("Horalog 2.0"), question,
                  QMessageBox::No, &closeQuestion_);
}

bool TrackerMessages::EndQuestion() {
  if (!closeQuestion_) return false;
  closeQuestion_->done(QMessageBox::No);
  return true;
}

void TrackerMessages::HelperAdviceCheck() {
  if (!desktop_.ForegroundHelperAdviceDue()) return;
  // Not waited for: counting goes on, as "App unseen", while the box is open.
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Horalog 2.0"),
                              TrackerString(kHelperAdvice), QMessageBox::NoButton, window_);
  box->setObjectName(QStringLiteral("HelperAdvice"));
  QPushButton* install = box->addButton(TrackerString(kHelperInstall), QMessageBox::AcceptRole);
  install->setObjectName(QStringLiteral("btInstallHelper"));
  QPushButton* notNow = box->addButton(TrackerString(kHelperNotNow), QMessageBox::RejectRole);
  notNow->setObjectName(QStringLiteral("btNotNow"));
  for (QPushButton* b : {install, notNow}) b->setAccessibleName(b->text().remove(u'&'));
  box->setDefaultButton(install);
  box->setEscapeButton(notNow);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::buttonClicked, this, [this, install](QAbstractButton* clicked) {
    if (clicked == install) QTimer::singleShot(0, this, &TrackerMessages::InstallForegroundHelper);
  });
  box->open();
}

void TrackerMessages::InstallForegroundHelper() {
  platform::Desktop::HelperInstall result;
  try {
    result = desktop_.InstallForegroundHelper();
  } catch (const core::Error& e) {
    showError_(e.message());
    return;
  }
  auto* box = new QMessageBox(
      QMessageBox::Information, QStringLiteral("Horalog 2.0"),
      TrackerString(result == platform::Desktop::HelperInstall::Running ? kHelperRunning
                                                                        : kHelperLogInAgain),
      QMessageBox::Ok, window_);
  box->setObjectName(QStringLiteral("HelperInstalled"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TrackerMessages::TellDataFolder(const QString& why, const QString& programFolder,
                                     const QString& dataFolder) {
  // Said once for each folder, not at every start.
  core::FormStorage storage;
  const QString told = QStringLiteral("DataFolderTold");
  if (storage.Read(told) == dataFolder) return;
  auto* box = new QMessageBox(
      QMessageBox::Information, QStringLiteral("Horalog 2.0"),
      TrackerString(kDataFolderNotice)
          .arg(QDir::toNativeSeparators(programFolder), why, QDir::toNativeSeparators(dataFolder)),
      QMessageBox::Ok, window_);
  box->setObjectName(QStringLiteral("DataFolderNotice"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  storage.Write(told, dataFolder);
  try {
    storage.Sync();
  } catch (const core::Error&) {
    // Not remembered: the note comes again at the next start, which does no harm.
  }
}

}  // namespace tracker
