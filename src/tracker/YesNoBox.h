#pragma once

#include <QMessageBox>
#include <QPointer>

namespace tracker {

// A question with Yes and No buttons in the current language; true for Yes. While it is open,
// `*shown` (when given) points at it, so that its owner can take the question back.
bool AskYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButton defaultButton, QPointer<QMessageBox>* shown = nullptr);

}  // namespace tracker
