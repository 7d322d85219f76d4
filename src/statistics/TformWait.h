#pragma once

#include "statistics/ProgressHook.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace localisation {
class TLexorLang;
}  // namespace localisation

namespace statistics {

// "Please, wait": the progress of a long gathering, with Cancel. It counts as cancelled once
// it is no longer visible, so its button and activating any other window both cancel.
class TformWait : public QDialog, public ProgressHook {
  Q_OBJECT
 public:
  explicit TformWait(QWidget* parent = nullptr);

  // Shows the window without blocking its parent, centred on the screen.
  void Start();

  void SetText(const QString& text) override;
  void SetRange(int minimum, int maximum) override;
  void SetPosition(int position) override;
  void ProcessEvents() override;
  bool Cancelled() override { return !isVisible(); }

  void btCancelClick() { hide(); }
  void FormDeactivate() { hide(); }

  QLabel* lInfo;
  QProgressBar* ProgressBar1;
  QPushButton* btCancel;
  localisation::TLexorLang* LexorLang1;

  // The names screen readers say, after a language change.
  void ApplyLanguageTexts();

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool wasActive_ = false;
};

}  // namespace statistics
