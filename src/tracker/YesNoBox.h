#pragma once

#include <QMessageBox>

namespace tracker {

// A question with Yes and No buttons in the current language; true for Yes.
bool AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButton defaultButton);

}  // namespace tracker
