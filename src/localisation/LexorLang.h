#pragma once

#include "localisation/FormTranslator.h"

#include <QObject>

class QWidget;

namespace localisation {

// The translator of a window: a child of the window named LexorLang1. It files the window's
// texts under the window's object name and the keys the language files use: Caption for the
// window's title, btStart.Hint, Memo1.Lines, ListView1.Columns.Item0.Caption and so on.
// Controls are found by their object names wherever they sit in the window; a control without
// a name, Qt's own inner parts, dialogs opened from the window and windows with translators of
// their own are left out.
class TLexorLang : public QObject, public FormTranslator {
  Q_OBJECT
 public:
  explicit TLexorLang(QWidget* form, TLxAppLanguage& manager = AppLanguage());

  // The steps of a walk over `form`, as the translator takes them.
  static TransSteps WidgetSteps(QWidget* form);
  // The class name a widget goes by in scan rules (QLabel: TLabel, QPushButton: TButton ...).
  static QString RuleClassName(const QObject* object);
};

// The translator of a window, or null when it has none.
TLexorLang* FindTranslator(const QWidget* form);

}  // namespace localisation
