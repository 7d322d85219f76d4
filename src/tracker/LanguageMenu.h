#pragma once

#include "localisation/LexorLang.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <functional>

namespace tracker {

// The main window's languages: its translator, which leaves alone the texts that code sets and
// the user's own entries, and the Languages menu, one item per language file, the stored
// language chosen again. A language chosen anywhere brings the texts that code sets in the
// same step (`applyTexts`).
class LanguageMenu : public QObject {
  Q_OBJECT
 public:
  // `stored` holds the chosen language's name between runs; the menu's items go above what
  // `menu` holds (a separator and Info).
  LanguageMenu(QWidget* form, QMenu* menu, QLineEdit* stored, const QString& programFolder,
               std::function<void()> applyTexts, std::function<void(const QString&)> showError);

  // One item per language file; the stored language is chosen again.
  void Build();
  // Chooses the item's language; a file that cannot serve is reported and the language before
  // stays.
  void Choose(QAction* item);

  localisation::TLexorLang* LexorLang1;  // the window's translator

 private:
  QMenu* menu_;
  QLineEdit* stored_;
  std::function<void()> applyTexts_;
  std::function<void(const QString&)> showError_;
};

}  // namespace tracker
