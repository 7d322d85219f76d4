#pragma once

#include "localisation/LexorLang.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <optional>

namespace tracker {

class WindowPlacer;

// The choice dialog: pick a text from a list or type a new one. It chooses the user name and
// the countdown comment.
class TformInputStrings : public QDialog {
  Q_OBJECT
 public:
  explicit TformInputStrings(QWidget* parent = nullptr);

  // Shows the dialog modally over the lower right corner of `owner` (a window's outer
  // rectangle), inside the work area.
  // The chosen or typed text; nothing when the dialog was cancelled, so that a cancel changes
  // nothing for the caller.
  std::optional<QString> ChooseString(const QString& caption, const QStringList& items,
                                      bool canEdit, const QRect& owner);
  // The list as the user left it (additions by Ok, deletions by the delete button).
  QStringList items() const;

  QFrame* pCanEdit;
  QToolButton* btDelete;
  QFrame* Panel1;
  QListWidget* lbUsers;
  QLabel* Label1;
  QLineEdit* edUser;
  QToolButton* btOk;
  QToolButton* btCancel;
  localisation::TLexorLang* LexorLang1 = nullptr;

  // Puts the dialog into the work area; without one, into the screen's available area.
  WindowPlacer* placer = nullptr;

  // Asks before a list entry is deleted; tests answer it.
  std::function<bool(const QString& entry)> confirmDelete;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void FitWidthToTitle(const QString& caption);
  void PlaceNewField();
  void btOkClick();
  void ChooseFromList();
  void lbUsersClick();
  void btDeleteClick();
  void SelectFirst();
};

}  // namespace tracker
