#include "tracker/YesNoBox.h"

#include "tracker/TrackerTexts.h"

#include <QAbstractButton>

namespace tracker {

bool AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButton defaultButton, QPointer<QMessageBox>* shown) {
  QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  // Qt's own button texts are English unless Qt's translations are installed: the language
  // files say them.
  box.button(QMessageBox::Yes)->setText(TrackerString(kYes));
  box.button(QMessageBox::No)->setText(TrackerString(kNo));
  box.setDefaultButton(defaultButton);
  if (shown) *shown = &box;
  return box.exec() == QMessageBox::Yes;
}

}  // namespace tracker
